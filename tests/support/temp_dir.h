#pragma once

#include <string>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes away. path() ends without a separator.
class TempDir {
public:
  explicit TempDir(const std::string& tag = "vorn");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return mPath; }
  // path() + "/" + name.
  std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
  std::string mPath;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace test_support
