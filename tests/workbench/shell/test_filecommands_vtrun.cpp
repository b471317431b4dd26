// End to end: the dataset file commands through the test driver, each with
// its answers file, including the runs that must leave the data whole.
#include <filesystem>

#include "tests/support/permissions.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Each test starts with a dataset "net" whose two files hold plain words, so a test can tell by
// content which file ended up where.
class filecommands : public vtrunner {
 protected:
  void SetUp() override {
    vtrunner::SetUp();
    dataset("net", "header bytes", "data bytes");
  }
  // A dataset here is a pair of files, the name with .##h and with .##d, and a command has to
  // treat both alike.
  void dataset(const std::string& name, const std::string& h, const std::string& d) const {
    write("work/" + name + ".##h", h);
    write("work/" + name + ".##d", d);
  }
  void write(const std::string& rel, const std::string& text) const {
    // Binary mode keeps the bytes as given on every platform. The temporary stream closes at the
    // end of the statement, so the text is on disk before the program runs.
    std::ofstream(path(rel), std::ios::binary) << text;
  }
  std::string work(const std::string& rel) const { return readfile(path("work/" + rel)); }
  bool exists(const std::string& rel) const { return fs::exists(path("work/" + rel)); }
  // Runs one handler with its answers file. A refusal also has to end with code 0 and an empty
  // error stream, because its message is expected in r.out. The checks are EXPECTs, so the caller
  // still goes on to compare the files.
  result handle(const std::string& answers, const std::string& handler) const {
    result r = run(std::string(VT_SHELLGOLDEN) + "/" + answers, {handler});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "") << answers;
    return r;
  }
};

TEST_F(filecommands, CopyWritesTheProposedName) {
  result r = handle("copy.answers", "Copy1Click");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(work("net2.##h"), "header bytes");
  EXPECT_EQ(work("net2.##d"), "data bytes");
}

TEST_F(filecommands, CopyOntoItselfIsRefusedAndTheDataIsIntact) {
  result r = handle("copyself.answers", "Copy1Click");
  EXPECT_EQ(r.out, "=== message ERROR: A dataset cannot be copied onto itself: net\n");
  EXPECT_EQ(work("net.##h"), "header bytes");
  EXPECT_EQ(work("net.##d"), "data bytes");
}

TEST_F(filecommands, RenameMovesTheDataset) {
  result r = handle("rename.answers", "RenameVantorFile1Click");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(work("moved.##h"), "header bytes");
  EXPECT_EQ(work("moved.##d"), "data bytes");
  EXPECT_FALSE(exists("net.##h"));
  EXPECT_FALSE(exists("net.##d"));
}

TEST_F(filecommands, RenameOntoATakenDataFileMovesNothing) {
  // Only the data half of net2 exists. A check for the header alone would miss it, and the rename
  // could overwrite this file or leave net split between two names.
  write("work/net2.##d", "other data");
  result r = handle("renametaken.answers", "RenameVantorFile1Click");
  EXPECT_EQ(r.out, "=== message ERROR: Dataset net2 already exists. Nothing was renamed.\n");
  EXPECT_EQ(work("net.##h"), "header bytes");
  EXPECT_EQ(work("net.##d"), "data bytes");
  EXPECT_EQ(work("net2.##d"), "other data");
  EXPECT_FALSE(exists("net2.##h"));
}

TEST_F(filecommands, RenameIntoAFolderThatCannotBeWrittenKeepsTheDataset) {
  VT_NEEDS(permissionsbind::programsbind(), "permission bits do not bind vtrun here");
  // Has to be set before handle() starts the program, since the test depends on the permission
  // bits binding that process.
  launcher = permissionsbind::programprefix();
  fs::create_directories(path("work/locked"));
  // Read and execute let the folder be listed and entered, but without write no entry can be made
  // in it, so the move fails.
  fs::permissions(path("work/locked"), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  result r = handle("renamelocked.answers", "RenameVantorFile1Click");
  // Write permission comes back before the expectations, so the folder can be removed again
  // whatever they find.
  fs::permissions(path("work/locked"), fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_EQ(r.out, "=== message Problem renaming net.##h\n");
  EXPECT_EQ(work("net.##h"), "header bytes");
  EXPECT_EQ(work("net.##d"), "data bytes");
  // A directory iterator equals the end iterator only when the folder is empty, so this shows that
  // neither half was left behind.
  EXPECT_EQ(fs::directory_iterator(path("work/locked")), fs::directory_iterator());
}

TEST_F(filecommands, DeleteRemovesTheBrowsedDatasetsOnly) {
  dataset("a", "h", "d");
  dataset("b", "h", "d");
  // Shares its base name with dataset a, so a delete that matched on the name alone would take it
  // too.
  write("work/a.txt", "kept");
  result r = handle("delete.answers", "DeleteVantorFile1Click");
  EXPECT_EQ(r.out, "");
  for (const char* f : {"a.##h", "a.##d", "b.##h", "b.##d"}) EXPECT_FALSE(exists(f)) << f;
  EXPECT_EQ(work("a.txt"), "kept");
  EXPECT_EQ(work("net.##d"), "data bytes");
}

}  // namespace
}  // namespace vt::test
