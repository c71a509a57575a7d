#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/ServerLog.h"
#include "server/ServicesServer.h"
#include "server/ServicesStore.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

/// A real freezeline-services server in this process, on a free loopback port, storing in a
/// folder of its own (or the given one). Tests talk to it over HTTP and look into its store.
class LocalServices {
public:
  explicit LocalServices(std::optional<std::filesystem::path> dataDir = std::nullopt,
                         std::size_t maxBody = 64 * 1024)
      : dataDir_(dataDir ? *dataDir : folder_.Path()), maxBody_(maxBody) {
    Start();
  }
  ~LocalServices() { Stop(); }

  server::ServicesStore& Store() { return *store_; }
  server::ServerLogCapture& Log() { return log_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  int Port() const { return server_->Port(); }
  /// "http://127.0.0.1:PORT": both the campaign host and the event API host.
  std::string BaseUrl() const { return server_->BaseUrl(); }
  /// A client for this server, with short time-outs.
  std::unique_ptr<httplib::Client> Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", Port());
    client->set_connection_timeout(5, 0);
    client->set_read_timeout(5, 0);
    client->set_tcp_nodelay(true);
    return client;
  }

  /// Stops serving and closes the store, as a process that ends would.
  void Stop() {
    server_.reset();
    store_.reset();
  }
  /// Opens the store again from its folder and serves on a new free port.
  void Start() {
    store_ = std::make_unique<server::ServicesStore>(dataDir_);
    server::ServerOptions options;
    options.maxBodyBytes = maxBody_;
    server_ = std::make_unique<server::ServicesServer>(*store_, log_.Log(), options);
    server_->Start();
  }

private:
  engine::tests::TempFolder folder_;
  std::filesystem::path dataDir_;
  std::size_t maxBody_;
  server::ServerLogCapture log_;
  std::unique_ptr<server::ServicesStore> store_;
  std::unique_ptr<server::ServicesServer> server_;
};

}  // namespace testing_support
