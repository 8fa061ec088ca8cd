#include "platform/core/shell.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

bool isWebAddress(const std::string& text) {
  return strncasecmp(text.c_str(), "http://", 7) == 0 ||
         strncasecmp(text.c_str(), "https://", 8) == 0;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool isExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The search execvp would make, done before forking so that the child only
// has to call async-signal-safe functions.
std::string findProgram(const std::string& name) {
  if (name.empty())
    return {};
  if (name.find('/') != std::string::npos)
    return isExecutableFile(name) ? name : std::string();
  const char* pathVariable = std::getenv("PATH");
  std::string path = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos)
      end = path.size();
    std::string folder = path.substr(start, end - start);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (isExecutableFile(candidate))
      return candidate;
    start = end + 1;
  }
  return {};
}

// Runs in the grandchild: a session of its own, so that it outlives the
// program and ignores the terminal's signals, a clean signal state, and none
// of the program's open files or sockets (a browser that kept the client's
// server connection would hold it open for as long as it runs).
[[noreturn]] void execDetached(const char* program, char* const* argv) {
  setsid();
  close_range(3, ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(program, argv, environ);
  _exit(127);
}

// Double fork: the intermediate child ends at once and is reaped here, the
// grandchild is adopted by init, so no zombie is left and nothing is waited
// for beyond the fork itself.
void startDetached(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child < 0)
    return;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0)
      execDetached(program.c_str(), argv.data());
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

struct WordSplitter {
  explicit WordSplitter(const std::string& source) : text(source) {}
  const std::string& text;
  std::size_t i = 0;
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;

  void singleQuoted() {
    while (i < text.size() && text[i] != '\'')
      word += text[i++];
    ++i; // the closing quote; an unclosed one runs to the end
  }
  void doubleQuoted() {
    while (i < text.size() && text[i] != '"') {
      char c = text[i++];
      if (c == '\\' && i < text.size()) {
        char next = text[i];
        if (next == '\n') {
          ++i;
          continue;
        }
        if (next == '\\' || next == '"' || next == '$' || next == '`')
          c = text[i++];
      }
      word += c;
    }
    ++i;
  }
  void backslash() {
    if (i >= text.size()) {
      word += '\\';
      return;
    }
    word += text[i++];
  }
  void run() {
    while (i < text.size()) {
      char c = text[i++];
      if (isBlank(c)) {
        if (inWord)
          words.push_back(std::move(word));
        word.clear();
        inWord = false;
        continue;
      }
      if (c == '\\' && i < text.size() && text[i] == '\n') {
        ++i; // a backslash before a line break joins the lines
        continue;
      }
      inWord = true;
      if (c == '\'')
        singleQuoted();
      else if (c == '"')
        doubleQuoted();
      else if (c == '\\')
        backslash();
      else
        word += c;
    }
    if (inWord)
      words.push_back(std::move(word));
  }
};

} // namespace

std::vector<std::string> splitShellWords(const std::string& text) {
  WordSplitter splitter(text);
  splitter.run();
  return std::move(splitter.words);
}

void shellOpen(const std::string& fileName, const std::string& params) {
  std::vector<std::string> arguments;
  std::string program;
  if (isWebAddress(fileName)) {
    program = findProgram("xdg-open");
    arguments = {"xdg-open", fileName};
  } else {
    program = findProgram(fileName);
    arguments = splitShellWords(params);
    arguments.insert(arguments.begin(), fileName);
  }
  if (!program.empty())
    startDetached(program, arguments);
}

} // namespace platform
