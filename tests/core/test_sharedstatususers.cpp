// The process-wide status code belongs to the data library: its allocations,
// loads, saves and typed file access set it, and their results carry it.
// Outside core/ only the routines whose own result it is may touch it;
// everything else reads the results it is handed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace vt::test {
namespace {

TEST(SharedStatusUsers, OnlyTheRoutinesWhoseResultItIs) {
  // file (from the source root) -> why it may still touch the code
  const std::map<std::string, std::string> allowed = {
      // Matrix kinds that override core's virtual operations, which core reads
      // back through the code after calling them.
      {"kernels/graphs/uadjlist.h", "container"},
      {"kernels/graphs/uadjlist.cpp", "container"},
      {"kernels/graphs/utadjlist.cpp", "container"},
      {"kernels/graphs/utadjlistds.h", "container"},
      {"kernels/graphs/utefficientadjlist.cpp", "container"},
      {"kernels/graphs/utnodelist.cpp", "container"},
      {"kernels/graphs/utnodelistds.h", "container"},
      // Routines whose only result is the code (they return it too).
      {"kernels/linalg/ueigenqr.cpp", "QR eigenvalues"},
      {"textio/utextfile.h", "text file open"},
      {"textio/utextfile.cpp", "text file open"},
      {"textforms/plotclus.h", "dendrogram drawing"},
      {"textforms/plotclus.cpp", "dendrogram drawing"},
      {"workbench/shell/textcommands.cpp", "reads the dendrogram drawing's result"},
      // Each command starts from a clear code for core's routines that leave
      // it as it was when they succeed.
      {"workbench/shell/mainform.cpp", "activation"},
  };
  const std::filesystem::path root(VT_SOURCE_ROOT);
  std::size_t read = 0;
  for (const char* folder : {"kernels", "textio", "textforms", "formats", "egonet", "coreforms", "workbench", "drawing",
                             "platform", "foundation", "apps", "bench"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string name = entry.path().lexically_relative(root).generic_string();
      ++read;
      if (allowed.count(name)) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number)
        if (line.find("statuscode") != std::string::npos) ADD_FAILURE() << name << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(read, 0u);  // the folders were found
}

}  // namespace
}  // namespace vt::test
