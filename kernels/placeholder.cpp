// The kernels library; its modules are added beside this file.
namespace vt {}
