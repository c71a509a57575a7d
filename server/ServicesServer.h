#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class ServicesStore;
class ServerLog;

/// Where and how the services listen.
struct ServerOptions {
  std::string bind = "127.0.0.1";        ///< address to listen on; loopback unless told otherwise
  int port = 0;                          ///< 0 picks a free port
  std::size_t maxBodyBytes = 64 * 1024;  ///< larger request bodies are refused (413)
  std::string publicBase;                ///< base of the media addresses; "http://bind:port" when empty
};

/// The maker's campaign service and player event API, played locally over HTTP:
///   GET  /api/camp/get?appId=&os=  the campaigns for that app and platform, as the game parses them
///   GET  /media/NAME               a medium's bytes
///   POST /api/camp/update          a display or click report
///   POST /api/user/event (and /api/user/trackscreen, /api/user/log, /api/user/trackads)
///                                  a player event
/// A request that is malformed, too large, of the wrong method or with absurd parameters gets a
/// 4xx answer and a log line, and nothing of it is stored. Requests are served on a pool of
/// threads; the store serialises them.
class ServicesServer {
public:
  ServicesServer(ServicesStore& store, ServerLog& log, ServerOptions options);
  ~ServicesServer();
  ServicesServer(const ServicesServer&) = delete;
  ServicesServer& operator=(const ServicesServer&) = delete;

  /// Binds and starts serving on a thread of its own; returns the port. Throws
  /// std::runtime_error when the address cannot be bound.
  int Start();
  /// Stops serving and waits for the serving thread. Safe to call twice.
  void Stop();

  int Port() const { return port_; }
  /// Where it listens: "http://127.0.0.1:PORT", the address to give the game as both hosts.
  std::string ListenUrl() const;
  /// The base of the media addresses in the campaign answer: the public URL when one was given,
  /// otherwise ListenUrl().
  std::string BaseUrl() const;

private:
  void Route();
  void CampaignList(const httplib::Request& req, httplib::Response& res);
  void MediaFile(const httplib::Request& req, httplib::Response& res);
  void StatusUpdate(const httplib::Request& req, httplib::Response& res);
  void PlayerEventPost(const httplib::Request& req, httplib::Response& res);
  void LogRequest(const httplib::Request& req, const httplib::Response& res);

  ServicesStore& store_;
  ServerLog& log_;
  ServerOptions options_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
  int listenSocket_ = -1;  ///< the listening socket, seen as the library creates it
};

}  // namespace server
