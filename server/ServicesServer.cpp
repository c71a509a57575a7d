#include "server/ServicesServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/ServerLog.h"
#include "server/ServicesProtocol.h"
#include "server/ServicesStore.h"

namespace server {
namespace {

constexpr std::size_t kWorkers = 32;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

void Answer(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  nlohmann::ordered_json body;
  body["code"] = status;
  body["message"] = message;
  res.set_content(body.dump(), "application/json");
}

bool IsJson(const httplib::Request& req) {
  const std::string type = req.get_header_value("Content-Type");
  const std::string json = "application/json";
  return type.compare(0, json.size(), json) == 0 && (type.size() == json.size() || type[json.size()] == ';');
}

/// The text of an answer the services wrote themselves, for the refusal's log line.
std::string MessageOf(const httplib::Response& res) {
  const auto body = nlohmann::json::parse(res.body, nullptr, false);
  if (body.is_object() && body.contains("message") && body["message"].is_string()) {
    return body["message"].get<std::string>();
  }
  return "";
}

std::string HostForUrl(const std::string& bind) {
  if (bind == "0.0.0.0" || bind.empty()) return "127.0.0.1";
  if (bind == "::") return "[::1]";
  if (bind.find(':') != std::string::npos) return "[" + bind + "]";
  return bind;
}

/// A request path as a log may show it: short, and no control characters to forge lines with.
std::string Printable(const std::string& path) {
  std::string out = path.substr(0, 200);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

bool IsLoopback(const std::string& bind) {
  return bind == "localhost" || bind == "::1" || bind.rfind("127.", 0) == 0;
}

}  // namespace

ServicesServer::ServicesServer(ServicesStore& store, ServerLog& log, ServerOptions options)
    : store_(store), log_(log), options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
  Route();
}

ServicesServer::~ServicesServer() { Stop(); }

void ServicesServer::Route() {
  // Every handler answers a refusal itself; storage failures become a 500, never a crash.
  const auto guarded = [this](void (ServicesServer::*handler)(const httplib::Request&, httplib::Response&)) {
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
      try {
        (this->*handler)(req, res);
      } catch (const BadRequest& e) {
        Answer(res, 400, e.what());
      } catch (const std::exception& e) {
        log_.Error(std::string("storage failed: ") + e.what());
        Answer(res, 500, "the services could not store or read this");
      }
    };
  };
  const auto wrongMethod = [](const char* allowed) {
    return [allowed](const httplib::Request&, httplib::Response& res) {
      res.set_header("Allow", allowed);
      Answer(res, 405, std::string("this address takes ") + allowed + " only");
    };
  };
  const auto only = [&](const std::string& path, const char* allowed) {
    if (std::string(allowed) != "GET") http_->Get(path, wrongMethod(allowed));
    if (std::string(allowed) != "POST") http_->Post(path, wrongMethod(allowed));
    http_->Put(path, wrongMethod(allowed));
    http_->Delete(path, wrongMethod(allowed));
    http_->Patch(path, wrongMethod(allowed));
    http_->Options(path, wrongMethod(allowed));
  };

  http_->Get(ServicesProtocol::kCampaignListPath, guarded(&ServicesServer::CampaignList));
  only(ServicesProtocol::kCampaignListPath, "GET");
  const std::string media = std::string(ServicesProtocol::kMediaPrefix) + "([^/]+)";
  http_->Get(media, guarded(&ServicesServer::MediaFile));
  only(media, "GET");
  http_->Post(ServicesProtocol::kStatusPath, guarded(&ServicesServer::StatusUpdate));
  only(ServicesProtocol::kStatusPath, "POST");
  for (const std::string& path : ServicesProtocol::EventPaths()) {
    http_->Post(path, guarded(&ServicesServer::PlayerEventPost));
    only(path, "POST");
  }

  // The library's default shares the port (SO_REUSEPORT), so a second server on a port in use
  // would quietly take half of the first one's requests; it must fail to start instead.
  http_->set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    listenSocket_ = sock;
  });
  // A kept-alive connection holds its worker until it has been idle for the keep-alive time, so
  // with the library's eight workers a ninth connection could wait that long for one. The game
  // alone may have twenty requests in flight, each on a connection of its own.
  http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  http_->set_tcp_nodelay(true);
  http_->set_payload_max_length(options_.maxBodyBytes);
  // An idle kept-alive connection holds Stop() back this long, so keep it short.
  http_->set_keep_alive_timeout(1);
  http_->set_read_timeout(5, 0);
  http_->set_write_timeout(5, 0);
  const std::size_t limit = options_.maxBodyBytes;
  http_->set_error_handler(
      httplib::Server::HandlerWithResponse([limit](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        switch (res.status) {
          case 404:
            Answer(res, 404, "no such address");
            break;
          case 413:
            Answer(res, 413, "the body is larger than " + std::to_string(limit) + " bytes");
            break;
          case 414:
            Answer(res, 414, "the address is too long");
            break;
          default:
            Answer(res, res.status, "malformed request");
            break;
        }
        return httplib::Server::HandlerResponse::Handled;
      }));
  http_->set_logger(
      [this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });
}

int ServicesServer::Start() {
  if (thread_.joinable()) return port_;
  if (!IsLoopback(options_.bind)) {
    log_.Warning("listening on " + options_.bind + ", which other machines can reach");
  }
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.bind);
  } else {
    port_ = http_->bind_to_port(options_.bind, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    throw std::runtime_error("cannot listen on " + options_.bind + " port " + std::to_string(options_.port));
  }
  // The library listens with a backlog of five: a sixth client connecting at once had its
  // connection dropped and retried by TCP a second later. Listening again widens the queue.
  if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  return port_;
}

void ServicesServer::Stop() {
  if (!thread_.joinable()) return;
  // stop() only takes effect once the serving loop runs; the socket is already listening.
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_->stop();
  thread_.join();
}

std::string ServicesServer::ListenUrl() const {
  return "http://" + HostForUrl(options_.bind) + ":" + std::to_string(port_);
}

std::string ServicesServer::BaseUrl() const {
  return options_.publicBase.empty() ? ListenUrl() : options_.publicBase;
}

void ServicesServer::CampaignList(const httplib::Request& req, httplib::Response& res) {
  if (!req.has_param("appId") || !req.has_param("os")) throw BadRequest("appId and os are both needed");
  const std::string appId = req.get_param_value("appId");
  if (!ServicesProtocol::IsAppId(appId)) throw BadRequest("appId is not an application id");
  const int os = ServicesProtocol::ParseOs(req.get_param_value("os"));
  res.set_content(ServicesProtocol::CampaignAnswer(store_.CampaignsFor(appId, os), BaseUrl()),
                  "application/json");
}

void ServicesServer::MediaFile(const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.matches[1];
  if (!ServicesProtocol::IsPlainFileName(name)) throw BadRequest("not a media name");
  const auto medium = store_.FindMedium(name);
  if (!medium) {
    Answer(res, 404, "no such medium");
    return;
  }
  res.set_content(medium->bytes, medium->contentType.c_str());
}

void ServicesServer::StatusUpdate(const httplib::Request& req, httplib::Response& res) {
  if (!IsJson(req)) {
    Answer(res, 415, "the body must be sent as application/json");
    return;
  }
  StatusReport report = ServicesProtocol::ParseStatusReport(req.body);
  report.receivedAt = Now();
  store_.AddStatusReport(report);
  Answer(res, 200, "stored");
}

void ServicesServer::PlayerEventPost(const httplib::Request& req, httplib::Response& res) {
  if (!IsJson(req)) {
    Answer(res, 415, "the body must be sent as application/json");
    return;
  }
  PlayerEvent event = ServicesProtocol::ParsePlayerEvent(req.body);
  event.receivedAt = Now();
  event.path = req.path;
  store_.AddPlayerEvent(event);
  Answer(res, 200, "stored");
}

void ServicesServer::LogRequest(const httplib::Request& req, const httplib::Response& res) {
  // The path only: the query holds the app's id.
  const std::string line =
      Printable(req.method) + " " + Printable(req.path) + " " + std::to_string(res.status);
  if (res.status < 400) {
    log_.Info(line);
  } else {
    log_.Warning("refused " + line + ": " + MessageOf(res));
  }
}

}  // namespace server
