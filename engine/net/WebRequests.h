#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebOptions.h"
#include "engine/net/WebRequest.h"

namespace engine {

class Engine;
class InternetReachability;
class Log;

/// The engine's web layer: every request of the game goes through it, on libcurl's multi
/// interface, driven from the main thread so that the frame never waits on the network.
///
/// The life of a request:
///  1. The game makes a WebRequest (method, address, headers, body) and calls Send.
///  2. Begin checks it: the address must be https, or plain http to this machine (the local
///     services), and headers may hold no line breaks. While the game is forced offline nothing
///     is sent. A refused request is done at once with its reason as the error (and a warning in
///     the log): a routine awaiting it goes on without waiting.
///  3. Otherwise a transfer is set up (http and https only, TLS peer and host verification on,
///     the connect and total time-outs, the body-size limit, no redirects followed by libcurl)
///     and joins the multi handle. libcurl does all its work inside step 4; nothing blocks.
///  4. At the routine step of every frame (after the routines resume), Run drives the transfers
///     with curl_multi_perform and collects those that ended.
///  5. An ended transfer that is a redirect (3xx with a Location) is checked as in 2 and sent
///     again to the new address, at most maxRedirects times (a POST becomes a GET after 301, 302
///     and 303). Otherwise its result is filled: the status, the body bytes, and an error text
///     for a network error, an HTTP status of 400 or more, a body over the limit (never a cut
///     body passed off as whole) or a refused redirect. The reachability service hears whether
///     the host answered.
///  6. The routines awaiting it resume right there, on the main thread, in the same step. Those
///     whose owner has gone or stopped them are skipped.
///  7. When the game quits, FinishAtQuit gives the transfers still in flight up to the grace time
///     of real time to end (their routines resume as in 6), then drops the rest with a log line.
class WebRequests final : public EngineSystem {
public:
  WebRequests(Engine& engine, WebOptions options, InternetReachability* reachability);
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  void Run(FramePhase phase, Engine& engine) override;

  /// Step 2 and 3 for a request the game has just sent.
  void Begin(const std::shared_ptr<WebTransfer>& transfer);
  /// Step 4 to 6, once.
  void Poll();
  /// Blocks until transfer is done, driving every transfer meanwhile.
  void Wait(const WebTransfer& transfer);
  /// Step 7: waits, in real time, at most the grace time for the transfers in flight.
  void FinishAtQuit();

  /// Requests sent and not yet done.
  std::size_t InFlight() const { return active_.size(); }
  const WebOptions& Options() const { return options_; }

private:
  struct Active;

  bool Refuse(const std::shared_ptr<WebTransfer>& transfer, const std::string& why);
  void Launch(const std::shared_ptr<WebTransfer>& transfer);
  void Finished(void* easy, int code);
  bool FollowRedirect(Active& active, long status);
  void Complete(const std::shared_ptr<WebTransfer>& transfer);
  void Release(void* easy);

  Engine& engine_;
  Log& log_;
  WebOptions options_;
  InternetReachability* reachability_;
  void* multi_ = nullptr;
  std::map<void*, std::unique_ptr<Active>> active_;
};

}  // namespace engine
