/*
 * Seals small secrets with libsodium's secretbox under a per-user key kept in a file under the
 * configuration folder, and opens them again. protectData makes the key when it is missing,
 * through userKey(true), and then reads it back from the file like any other caller. unprotectData
 * only reads the key and turns each failure (bad Base64, too few bytes, no usable key file, failed
 * authentication) into an empty optional. The sealed form is the nonce followed by the MAC and the
 * ciphertext, as Base64 text, and the key buffer is wiped once a box is sealed or opened.
 */
#include "platform/core/data_protection.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

using Key = std::vector<unsigned char>;

void initSodium() {
  if (sodium_init() < 0)
    throw std::runtime_error("libsodium could not be initialised");
}

// XDG_CONFIG_HOME is used only when it is set and non-empty; with HOME unset as well, the result
// is "/.config".
std::string configHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg)
    return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config";
}

// read may return fewer bytes than asked, so it loops; EINTR retries, while end of file or an
// error before `size` bytes gives false, so a short key file reads as damaged.
bool readExactly(int fd, unsigned char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = read(fd, buffer + done, size - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// A write of zero bytes counts as failure, so the loop cannot spin without progress.
bool writeAll(int fd, const unsigned char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = write(fd, buffer + done, size - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// O_EXCL so that two programs starting at once cannot both make a key: the
// loser of the race reads the winner's key instead of overwriting it.
bool createKeyFile(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  Key key(crypto_secretbox_KEYBYTES);
  crypto_secretbox_keygen(key.data());
  bool ok = writeAll(fd, key.data(), key.size()) && fsync(fd) == 0;
  sodium_memzero(key.data(), key.size());
  close(fd);
  if (!ok)
    unlink(path.c_str());
  return ok;
}

Key readKeyFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw std::runtime_error("Cannot open the data key \"" + path + "\"");
  Key key(crypto_secretbox_KEYBYTES);
  bool ok = readExactly(fd, key.data(), key.size());
  close(fd);
  if (!ok)
    throw std::runtime_error("The data key \"" + path + "\" is damaged");
  return key;
}

// The key is made on the first protection; reading alone never makes one.
Key userKey(bool create) {
  initSodium();
  std::string path = dataKeyPath();
  // The folders may already exist, and whether this program, a racing one or nobody made the key
  // file, readKeyFile decides: it raises unless a whole key is there.
  if (create && access(path.c_str(), F_OK) != 0) {
    mkdir(configHome().c_str(), 0700);
    mkdir((configHome() + "/VORNscript").c_str(), 0700);
    createKeyFile(path);
  }
  return readKeyFile(path);
}

std::string toBase64(const std::vector<unsigned char>& bytes) {
  const int variant = sodium_base64_VARIANT_ORIGINAL;
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
  // sodium_base64_encoded_len counts the terminating NUL.
  text.resize(text.size() - 1); // the terminating NUL
  return text;
}

std::optional<std::vector<unsigned char>> fromBase64(const std::string& text) {
  // Every four characters decode to at most three bytes; the three extra cover a trailing partial
  // group, so 8 characters get room for 9 bytes.
  std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Decoding must consume the whole text, so anything trailing valid Base64 rejects it.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                        &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

} // namespace

std::string dataKeyPath() {
  return configHome() + "/VORNscript/datakey";
}

std::string protectData(const std::string& plain) {
  Key key = userKey(true);
  // For a 5-byte secret this is NONCEBYTES + MACBYTES + 5; the MAC and ciphertext are written
  // right after the nonce.
  std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                    plain.size());
  unsigned char* nonce = sealed.data();
  // A fresh random nonce per call, so sealing the same secret twice gives different text.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        key.data());
  sodium_memzero(key.data(), key.size());
  return toBase64(sealed);
}

std::optional<std::string> unprotectData(const std::string& protectedText) {
  std::optional<std::vector<unsigned char>> sealed = fromBase64(protectedText);
  const std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // Fewer bytes than the overhead cannot hold a nonce and a MAC; the check also keeps size -
  // overhead below from wrapping.
  if (!sealed || sealed->size() < overhead)
    return std::nullopt;
  Key key;
  try {
    // A missing or damaged key file counts the same as a wrong key.
    key = userKey(false);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  const unsigned char* nonce = sealed->data();
  std::string plain(sealed->size() - overhead, '\0');
  int opened = crypto_secretbox_open_easy(
      reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
      sealed->size() - crypto_secretbox_NONCEBYTES, nonce, key.data());
  sodium_memzero(key.data(), key.size());
  // Nonzero when authentication fails: another key or altered text.
  if (opened != 0)
    return std::nullopt;
  return plain;
}

} // namespace platform
