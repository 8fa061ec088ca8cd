#pragma once

// Requests written byte for byte on a plain socket, for the tests that send
// what no HTTP client would, and a look at the server process from outside.
#include <arpa/inet.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

namespace server_test {

// The Host line of a request to a server on loopback.
inline const std::string kHostLine = "Host: 127.0.0.1\r\n";

// A wide bound of the test's own on every read and write of the socket;
// a small `receiveBuffer` keeps what the client has not read in the server.
inline int connectTo(int port, int timeoutSeconds = 20, int receiveBuffer = 0) {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (receiveBuffer > 0)
    ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  timeval timeout{timeoutSeconds, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(sock);
    return -1;
  }
  return sock;
}

inline bool sendAll(int sock, const std::string& bytes) {
  return ::send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
         static_cast<ssize_t>(bytes.size());
}

struct RawReply {
  std::string bytes;
  bool closedByServer = false; // the read ended at the server's close
};

// What the server sent until it closed the connection or went quiet past
// the socket's time-out.
inline RawReply readUntilClosed(int sock) {
  RawReply reply;
  char buffer[65536];
  ssize_t n;
  while ((n = ::recv(sock, buffer, sizeof buffer, 0)) > 0)
    reply.bytes.append(buffer, static_cast<size_t>(n));
  reply.closedByServer = n == 0 || (n < 0 && errno == ECONNRESET);
  return reply;
}

// The head of a reply, its CR LF CR LF left out.
inline std::string replyHead(const std::string& reply) {
  return reply.substr(0, reply.find("\r\n\r\n"));
}

// One whole reply of a kept-alive connection, read as far as its length.
inline std::string readOneReply(int sock) {
  std::string reply;
  char buffer[4096];
  for (;;) {
    const size_t end = reply.find("\r\n\r\n");
    if (end != std::string::npos) {
      const size_t at = reply.find("Content-Length: ");
      const size_t length = at == std::string::npos ? 0 : std::stoul(reply.substr(at + 16));
      if (reply.size() >= end + 4 + length)
        return reply;
    }
    const ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
    if (n <= 0)
      return reply;
    reply.append(buffer, static_cast<size_t>(n));
  }
}

// The resident memory of a process, in KiB.
inline long residentKiB(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The sockets a process has open.
inline long openSockets(pid_t pid) {
  long count = 0;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
    count += std::filesystem::read_symlink(entry.path(), error).string().starts_with("socket:");
  return count;
}

// The bytes a process has read through system calls so far (files and
// sockets alike).
inline uint64_t bytesReadBy(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:")
      return value;
  return 0;
}

} // namespace server_test
