#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/MonoBehaviour.h"
#include "engine/net/InternetReachability.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

namespace testing_support {

/// Sends one request from a routine and keeps what came back, as a game component would.
class WebProbe : public engine::MonoBehaviour {
public:
  std::optional<engine::WebResult> result;
  int64_t resumedAtFrame = -1;

  void Send(engine::WebRequest request) { StartCoroutine(Fetch(std::move(request))); }

private:
  engine::Routine Fetch(engine::WebRequest request) {
    const engine::WebResult& answer = co_await request.Send();
    result = answer;
    resumedAtFrame = Time().frameCount;
  }
};

/// The local server and the reachability service outlive the engine, so the web layer's open
/// connections close before the server stops.
struct WebHolder {
  engine::InternetReachability reachability{false};
  TestHttpServer server;
};

/// A headless engine with the web layer and a local HTTP server. Frames run on the manual clock
/// while the network works in real time; a loop that waits for the network lets a millisecond of
/// real time pass between frames and gives up after ten seconds.
class WebFixture : public WebHolder, public EngineFixture {
protected:
  engine::WebRequests& AddWeb(engine::WebOptions options = {}) {
    return engine.AddSystem<engine::WebRequests>(engine, options, &reachability);
  }
  WebProbe& Probe() { return engine.CreateGameObject("Probe").AddComponent<WebProbe>(); }

  /// Runs frames until pred holds; the number of frames run, or -1 when ten seconds went by.
  template <typename Pred>
  int FramesWhileWaiting(Pred pred, std::chrono::milliseconds most = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + most;
    for (int frames = 1; std::chrono::steady_clock::now() < end; ++frames) {
      RunFrames(1);
      if (pred()) return frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }
};

}  // namespace testing_support
