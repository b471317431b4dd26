// The workbench_exchange library; its modules are added beside this file.
namespace vt {}
