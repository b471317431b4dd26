// The workbench shell library; its modules are added beside this file.
namespace vt {}
