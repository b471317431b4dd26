// The workbench_cohesion library; its modules are added beside this file.
namespace vt {}
