#include "updater/core/program_file.h"

#include "tests/support/temp_dir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::TempDir;
using test_support::writeFile;

mode_t modeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::size_t entries(const std::string& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

TEST(ProgramFileTest, ReplacesTheProgramKeepingItsModeBits) {
  TempDir folder;
  const std::string program = folder.file("VORNscript");
  for (mode_t mode : {mode_t(0755), mode_t(0700), mode_t(0750), mode_t(04711)}) {
    SCOPED_TRACE(mode);
    writeFile(program, "old");
    ASSERT_EQ(::chmod(program.c_str(), mode), 0);
    replaceProgramFile(program, "new program");
    EXPECT_EQ(readFile(program), "new program");
    EXPECT_EQ(modeOf(program), mode);
    EXPECT_EQ(entries(folder.path()), 1u);
  }
}

TEST(ProgramFileTest, ANewProgramCanBeStarted) {
  const mode_t oldMask = ::umask(077);
  TempDir folder;
  replaceProgramFile(folder.file("vornupd"), "program");
  ::umask(oldMask);
  EXPECT_EQ(readFile(folder.file("vornupd")), "program");
  EXPECT_EQ(modeOf(folder.file("vornupd")), 0755u);
}

// Runs `write` in a child without the right to write in `folder` (the
// superuser writes anywhere, so the child is then the unprivileged user);
// tells whether it raised.
bool raisesWithoutWriteRight(const std::string& folder, void (*write)(const std::string&),
                             const std::string& path) {
  ::chmod(folder.c_str(), 0555);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(2);
    try {
      write(path);
    } catch (const std::runtime_error&) {
      ::_exit(0);
    }
    ::_exit(1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Nothing is created beside the old program, which stays byte for byte.
TEST(ProgramFileTest, AFolderThatCannotBeWrittenLeavesTheOldProgram) {
  TempDir folder;
  ::chmod(folder.path().c_str(), 0755);
  const std::string program = folder.file("VORNscript");
  writeFile(program, "old program");
  ::chmod(program.c_str(), 0755);
  EXPECT_TRUE(raisesWithoutWriteRight(
      folder.path(), [](const std::string& path) { replaceProgramFile(path, "new"); }, program));
  EXPECT_EQ(readFile(program), "old program");
  EXPECT_EQ(entries(folder.path()), 1u);
  EXPECT_THROW(replaceProgramFile(folder.file("none/VORNscript"), "new"), std::runtime_error);
}

// A write that fails half way (here the file size limit; a full disk alike)
// removes the file beside and leaves the old program.
TEST(ProgramFileTest, AWriteThatFailsHalfWayLeavesNothingBeside) {
  TempDir folder;
  const std::string program = folder.file("VORNscript");
  writeFile(program, "old program");
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4;
  ::setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(replaceProgramFile(program, "a new program longer than the limit"),
               std::runtime_error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(readFile(program), "old program");
  EXPECT_EQ(entries(folder.path()), 1u);
}

} // namespace
