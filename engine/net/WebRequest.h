#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Engine;
class WebRequests;

/// What a finished request brought back.
struct WebResult {
  long responseCode = 0;  ///< the HTTP status; 0 when no answer came
  std::string body;       ///< the answer's body bytes, unchanged; empty after an error
  std::string error;      ///< empty on success; else the network error, "HTTP <status>", or why it was refused

  /// Whether the request reached its host and was answered with a status below 400.
  bool Succeeded() const { return error.empty(); }
};

/// One request and its result, shared by the game's WebRequest and the web layer.
struct WebTransfer {
  std::string method;  ///< "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  ///< sent with a POST
  WebResult result;
  bool started = false;
  bool done = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;  ///< routines to resume when it is done
};

/// A web request as the game writes it, inside a routine:
///
///     auto request = engine::WebRequest::Post(GetEngine(), url, json, "application/json");
///     const engine::WebResult& result = co_await request.Send();
///
/// Send starts it at once; the routine resumes on the main thread at the routine step of the
/// frame in which it ended (at once, without waiting, when it was refused). Dropping the request
/// object does not cancel it: the web layer finishes it and nobody hears the result.
class WebRequest {
public:
  /// A GET for url through the engine's web layer.
  static WebRequest Get(Engine& engine, std::string url);
  /// A POST of body with the given "Content-Type".
  static WebRequest Post(Engine& engine, std::string url, std::string body, std::string contentType);

  /// Adds a request header; before Send only.
  void SetRequestHeader(std::string name, std::string value);

  /// What co_await on Send gives: resumes when the request is done, with its result.
  struct Awaiter {
    std::shared_ptr<WebTransfer> transfer;
    bool await_ready() const noexcept { return transfer->done; }
    void await_suspend(Routine::Handle handle) const;
    const WebResult& await_resume() const noexcept { return transfer->result; }
  };
  /// Starts the request (once; a second call only waits for the same one).
  Awaiter Send();

  /// Starts the request and blocks until it is done (at most its time-out). Holds the frame up:
  /// for tools and start-up checks, never during play.
  const WebResult& SendAndWait();

  bool isDone() const { return transfer_->done; }
  const WebResult& Result() const { return transfer_->result; }

private:
  WebRequest(WebRequests* web, std::string method, std::string url);

  WebRequests* web_;
  std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace engine
