#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

/// A tiny HTTP server on a free loopback port for the tests of the web layer and its clients.
/// Routes are added on Server() before Start. A handler that must stall waits on Held() until the
/// test releases it (or the object goes), so no test waits out a sleep.
class TestHttpServer {
public:
  TestHttpServer() = default;
  ~TestHttpServer() { Stop(); }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  httplib::Server& Server() { return server_; }

  /// Binds to 127.0.0.1 on a free port and serves on a thread of its own.
  void Start() {
    // A connection the client keeps open must not hold the server's stop for long.
    server_.set_keep_alive_timeout(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    Release();
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }

  int Port() const { return port_; }
  /// "http://127.0.0.1:PORT" followed by path.
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  /// Blocks a handler until Release, at most the given time.
  void Hold(std::chrono::milliseconds most = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, most, [this] { return free_; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      free_ = true;
    }
    released_.notify_all();
  }

private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool free_ = false;
};

}  // namespace testing_support
