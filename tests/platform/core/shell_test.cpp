/*
 * Tests splitShellWords and shellOpen. splitShellWords turns a parameter string into words by
 * shell-like quoting rules without expanding anything. shellOpen starts a program with those words
 * as its arguments, or hands a web address to xdg-open found on PATH. shellOpen's effects are seen
 * through small scripts that write what they received to a file. The tests poll for that file,
 * since the program may finish after the call returns. The tests also check that no child process
 * is left behind and no open descriptor leaks into the program.
 */
#include "platform/core/shell.h"

#include "tests/support/temp_dir.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::shellOpen;
using platform::splitShellWords;

struct WordsCase {
  std::string text;
  std::vector<std::string> words;
};

const WordsCase kWordsCases[] = {
    {"", {}},
    {"   ", {}},
    {"a b", {"a", "b"}},
    {"  a \t b  ", {"a", "b"}},
    {"'two words' x", {"two words", "x"}},
    {"\"two words\"", {"two words"}},
    {"''", {""}},
    {"a\"\"b", {"ab"}},
    {"it\\'s", {"it's"}},
    {"a\\ b", {"a b"}},
    {"'a\\b'", {"a\\b"}},
    {"\"a\\\"b\\\\c\\d\"", {"a\"b\\c\\d"}},
    {"\"$HOME\" '*' ;", {"$HOME", "*", ";"}},
    {"x'y'\"z\"w", {"xyzw"}},
    {"a \\\n b", {"a", "b"}},
    {"'unclosed rest", {"unclosed rest"}},
    {"tail\\", {"tail\\"}},
};

TEST(ShellTest, SplitsWordsAsAShellWould) {
  for (const WordsCase& c : kWordsCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(splitShellWords(c.text), c.words);
  }
}

// Waits for a file that a started program writes (it renames it into place
// when complete).
std::string waitForFile(const std::string& path) {
  // Up to 100 tries 50 ms apart, about 5 s, before giving up with a text that no expected value
  // matches.
  for (int i = 0; i < 100; ++i) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
      return test_support::readFile(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "<never written>";
}

// A program that writes the count of its arguments and each one on a line.
std::string writeArgumentsScript(const test_support::TempDir& dir, const std::string& name,
                                 const std::string& out) {
  std::string script = dir.file(name);
  // The script writes "$#" first, then each argument on its own line, so a quoted "a b" (1 line)
  // and an unquoted one (2 lines) differ.
  test_support::writeFile(script,
                          "#!/bin/sh\n"
                          "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
                          " > '" +
                              out + ".part' && mv '" + out + ".part' '" + out + "'\n");
  // 0700 so the script can be started directly as a program.
  chmod(script.c_str(), 0700);
  return script;
}

TEST(ShellTest, StartsAProgramWithQuotedArgumentsAndLeavesNoChild) {
  test_support::TempDir dir;
  std::string out = dir.file("args.txt");
  // A space in the script's own name checks that the program path is not split into words.
  std::string script = writeArgumentsScript(dir, "show args.sh", out);
  // Five words are expected: quotes removed, escaped quotes kept, and $HOME and ;rm passed
  // literally.
  shellOpen(script, "plain 'two words' \"say \\\"hi\\\"\" $HOME ;rm");
  EXPECT_EQ(waitForFile(out), "5\nplain\ntwo words\nsay \"hi\"\n$HOME\n;rm\n");
  errno = 0;
  // -1 with ECHILD means the test process has no child at all, running or exited, after shellOpen.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ShellTest, StartedProgramInheritsNoOpenFiles) {
  test_support::TempDir dir;
  std::string out = dir.file("fd.txt");
  // Opened without close-on-exec, so only shellOpen itself can keep this descriptor from reaching
  // the script.
  int fd = open(dir.file("held").c_str(), O_WRONLY | O_CREAT, 0600); // no close-on-exec
  ASSERT_GE(fd, 3);
  std::string script = dir.file("fd.sh");
  // The script looks for the descriptor number it is given under its own /proc entry.
  test_support::writeFile(script, "#!/bin/sh\n"
                                  "if [ -e /proc/$$/fd/$1 ]; then echo open; else echo closed; fi"
                                  " > '" +
                                      out + ".part' && mv '" + out + ".part' '" + out + "'\n");
  chmod(script.c_str(), 0700);
  shellOpen(script, std::to_string(fd));
  EXPECT_EQ(waitForFile(out), "closed\n");
  close(fd);
}

TEST(ShellTest, EmptyParamsStartTheProgramWithoutArguments) {
  test_support::TempDir dir;
  std::string out = dir.file("args.txt");
  shellOpen(writeArgumentsScript(dir, "args.sh", out), "");
  EXPECT_EQ(waitForFile(out), "0\n");
}

TEST(ShellTest, WebAddressGoesToTheDesktopOpener) {
  test_support::TempDir dir;
  std::string out = dir.file("opened.txt");
  // A fake xdg-open goes first on PATH. The expected single argument shows the parameter string
  // "ignored" is dropped and the URL is passed whole, with its ? and &.
  writeArgumentsScript(dir, "xdg-open", out);
  std::string oldPath = std::getenv("PATH");
  setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
  shellOpen("https://example.org/exescp.php?Idx=1&Pfx=abc", "ignored");
  // Restored so later tests see the original PATH.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(waitForFile(out), "1\nhttps://example.org/exescp.php?Idx=1&Pfx=abc\n");
}

TEST(ShellTest, MissingProgramIsSilentlyNothing) {
  test_support::TempDir dir;
  // A missing path, an unknown name on PATH and an empty name all return without throwing.
  EXPECT_NO_THROW(shellOpen(dir.file("no-such-program"), "a b"));
  EXPECT_NO_THROW(shellOpen("no-such-program-anywhere-vorn", ""));
  EXPECT_NO_THROW(shellOpen("", ""));
}

} // namespace
