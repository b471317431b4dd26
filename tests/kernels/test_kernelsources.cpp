// Kernels compute and report through their results and the progress
// monitor: no kernel source reaches a form, a message box, a log, a text
// file or a printer (the printers of textio/ print what kernels return).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

TEST(KernelSources, NoFormsMessagesOrPrinting) {
  const std::vector<std::string> banned = {"#include \"platform/forms/",
                                           "#include \"platform/system/messages.h\"",
                                           "#include \"platform/system/failures.h\"",
                                           "showerror(",
                                           "warnokcancel(",
                                           "askyesno(",
                                           "messagebox(",
                                           "std::cout",
                                           "std::cerr",
                                           "printf(",
                                           "#include \"textio/ulogfile.h\"",
                                           "#include \"textio/utlogfile.h\"",
                                           "#include \"textio/utextfile.h\"",
                                           "#include \"textio/umatrixprinters.h\"",
                                           "#include \"textio/ufreqtable.h\"",
                                           "#include \"textio/eigentables.h\"",
                                           "#include \"textio/utextdendrogram.h\"",
                                           "#include \"textio/udisplaydataset.h\"",
                                           "textfile&",
                                           "logfile&",
                                           "writeclusterdiagram"};
  std::size_t read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VT_KERNELS)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      for (const auto& b : banned) {
        const auto at = line.find(b);
        // snprintf formats into a buffer; it prints nothing.
        if (at != std::string::npos && !(b == "printf(" && at > 0 && line[at - 1] == 'n'))
          ADD_FAILURE() << entry.path().string() << ":" << number << ": " << line;
      }
    ++read;
  }
  EXPECT_GT(read, 0u);  // the folder was found
}

}  // namespace
}  // namespace vt::test
