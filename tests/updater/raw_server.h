#pragma once

// A loopback server that answers every request with the same bytes, as
// they are, and then either closes the connection or holds it open in
// silence until it goes away: replies no HTTP library would send (a body
// shorter than its length, a reply that stops half way).

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test_support {

class RawServer {
public:
  enum class After { Close, HoldOpen };

  RawServer(std::string reply, After after) : mReply(std::move(reply)), mAfter(after) {
    mListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(mListener, 8);
    socklen_t size = sizeof address;
    ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &size);
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { serve(); });
  }
  ~RawServer() {
    mStop = true;
    mThread.join();
    for (int fd : mHeld)
      ::close(fd);
    ::close(mListener);
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string root() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

private:
  void serve() {
    while (!mStop) {
      pollfd ready{mListener, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0)
        continue;
      const int fd = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0)
        continue;
      readHead(fd);
      ::send(fd, mReply.data(), mReply.size(), MSG_NOSIGNAL);
      if (mAfter == After::Close)
        ::close(fd);
      else
        mHeld.push_back(fd);
    }
  }
  static void readHead(int fd) {
    std::string head;
    char buffer[512];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0)
        return;
      head.append(buffer, std::size_t(n));
    }
  }

  std::string mReply;
  After mAfter;
  int mListener = -1;
  int mPort = 0;
  std::atomic<bool> mStop{false};
  std::vector<int> mHeld;
  std::thread mThread;
};

} // namespace test_support
