#pragma once

#include <string>

namespace platform {

// A multipart/form-data body of one part: a text field or a file field.
// The file is read when it is added, so a missing or unreadable file fails
// there, before anything is sent. Adding a field replaces the one before, so
// the body never carries more than the single part the server reads.
class MultipartBody {
public:
  explicit MultipartBody(std::string boundary = defaultBoundary());

  void addFormField(const std::string& name, const std::string& text);
  // Raises std::runtime_error when the file cannot be opened or read.
  void addFile(const std::string& fieldName, const std::string& path,
               const std::string& contentType);

  std::string contentType() const; // "multipart/form-data; boundary=..."
  std::string bytes() const;       // the whole body, closing boundary included
  const std::string& boundary() const { return mBoundary; }

  static std::string defaultBoundary();

private:
  std::string mBoundary;
  std::string mPart;
};

} // namespace platform
