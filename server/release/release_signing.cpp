/*
 * Signs a program file with the data folder's release key and makes that key on first use.
 * signProgramFile checks the name and reads the file, then gets the secret key through
 * releaseSecretKey. That key is either read back from the key file, which holds the secret key in
 * hexadecimal and a line break, or newly made and written readable by its owner only. The
 * signature is written atomically beside the program, and the public half is returned in
 * hexadecimal.
 */
#include "server/release/release_signing.h"

#include "server/store/files.h"
#include "server/store/layout.h"
#include "updater/core/release_signature.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vornsrv {

namespace {

std::string hexOf(const std::string& bytes) {
  // One byte more than the digits for the terminating NUL that sodium_bin2hex writes, dropped by
  // pop_back: two key bytes give five characters, then four.
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                 bytes.size());
  hex.pop_back();
  return hex;
}

std::string bytesOf(const std::string& hex) {
  std::string bytes(hex.size() / 2, '\0');
  std::size_t length = 0;
  // The line break is passed as a character to ignore, so the one writeNewKey appends is skipped
  // when the key file is read back.
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(),
                     hex.size(), "\n", &length, nullptr) != 0)
    return {};
  bytes.resize(length);
  return bytes;
}

// Made with the owner's bits alone from the start, never widened after.
void writeNewKey(const std::string& path, const std::string& secretKey) {
  // O_EXCL makes creation fail when the file already exists, so a key in place is never
  // overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
  const std::string text = hexOf(secretKey) + "\n";
  // On a short write or a failed fsync the file is removed, so a later start does not read a
  // partial key.
  const bool written =
      ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(path.c_str());
    throw std::runtime_error("cannot write " + path);
  }
}

std::string releaseSecretKey(const DataLayout& layout) {
  const std::string path = layout.releaseKey();
  // A key file that can be read is used as it is; a new pair is made only when readWholeFile gives
  // nothing.
  if (const auto text = readWholeFile(path)) {
    std::string key = bytesOf(*text);
    if (!publicKeyOf(key))
      throw std::runtime_error(path + " holds no release key");
    return key;
  }
  const ReleaseKeyPair pair = newReleaseKeyPair();
  writeNewKey(path, pair.secretKey);
  return pair.secretKey;
}

} // namespace

std::string signProgramFile(const DataLayout& layout, const std::string& name) {
  if (!isPlainName(name) || isTemporaryName(name))
    throw std::runtime_error("not a plain file name: " + name);
  const std::string path = layout.programDir() + "/" + name;
  const auto program = readWholeFile(path);
  if (!program || program->empty())
    throw std::runtime_error("no program file " + path);
  const std::string secretKey = releaseSecretKey(layout);
  // The signature's file is the program's path plus kSignatureSuffix, replaced whole by
  // writeFileAtomic.
  writeFileAtomic(path + kSignatureSuffix, signRelease(secretKey, *program));
  return releaseKeyHex(*publicKeyOf(secretKey));
}

} // namespace vornsrv
