/*
 * Builds a multipart/form-data body of one part. Each add call rebuilds the single stored part
 * from the boundary, the Content-Disposition and other headers, and the field text or the file's
 * bytes. bytes() then appends the closing delimiter, and contentType() announces the same
 * boundary. Files are read whole into memory when they are added.
 */
#include "platform/core/multipart.h"

#include <fstream>
#include <iterator>
#include <sodium.h>
#include <stdexcept>

namespace platform {

namespace {

const char kCrLf[] = "\r\n";

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("Cannot open file \"" + path + "\"");
  // bad() after the read tells a failed read apart from reaching end of file.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    throw std::runtime_error("Cannot read file \"" + path + "\"");
  return bytes;
}

} // namespace

MultipartBody::MultipartBody(std::string boundary) : mBoundary(std::move(boundary)) {}

// Random, so that no file's bytes can plausibly contain the boundary line.
std::string MultipartBody::defaultBoundary() {
  if (sodium_init() < 0)
    throw std::runtime_error("libsodium could not be initialised");
  unsigned char random[8];
  randombytes_buf(random, sizeof random);
  char hex[2 * sizeof random + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  // Eight random bytes become 16 hex digits after eight dashes.
  return std::string("--------") + hex;
}

void MultipartBody::addFormField(const std::string& name, const std::string& text) {
  // Assignment, not append: the previous part is dropped. Name and text go in unescaped.
  mPart = "--" + mBoundary + kCrLf + "Content-Disposition: form-data; name=\"" + name + "\"" +
          kCrLf + kCrLf + text + kCrLf;
}

void MultipartBody::addFile(const std::string& fieldName, const std::string& path,
                            const std::string& contentType) {
  std::string bytes = readWholeFile(path);
  // The filename parameter carries the path exactly as given.
  mPart = "--" + mBoundary + kCrLf + "Content-Disposition: form-data; name=\"" + fieldName +
          "\"; filename=\"" + path + "\"" + kCrLf + "Content-Type: " + contentType + kCrLf +
          "Content-Transfer-Encoding: binary" + kCrLf + kCrLf + bytes + kCrLf;
}

std::string MultipartBody::contentType() const {
  return "multipart/form-data; boundary=" + mBoundary;
}

std::string MultipartBody::bytes() const {
  // With no part added, the body is just the closing delimiter line.
  return mPart + "--" + mBoundary + "--" + kCrLf;
}

} // namespace platform
