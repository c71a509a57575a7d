// Per-frame cost of the web layer: the routine-step poll with requests in flight to a local
// server that holds every answer back, so the transfers stay open for the whole measurement.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/net/InternetReachability.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"

namespace {

void BM_WebLayerPollWithRequestsInFlight(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  httplib::Server server;
  std::atomic<bool> release{false};
  server.new_task_queue = [count] { return new httplib::ThreadPool(static_cast<size_t>(count) + 4); };
  server.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    res.set_content("late", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  engine::ManualClock clock;
  engine::Engine engine(clock, 1);
  engine::InternetReachability reachability(false);
  engine::WebOptions options;
  options.timeoutSeconds = 600;
  auto& web = engine.AddSystem<engine::WebRequests>(engine, options, &reachability);
  std::vector<engine::WebRequest> requests;
  for (int i = 0; i < count; ++i) {
    requests.push_back(engine::WebRequest::Get(engine, "http://127.0.0.1:" + std::to_string(port) + "/held"));
    requests.back().Send();
  }
  // Let every transfer connect and send before measuring.
  for (int i = 0; i < 200; ++i) {
    web.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) web.Poll();
  state.counters["inFlight"] = static_cast<double>(web.InFlight());

  release = true;
  web.FinishAtQuit();
  server.stop();
  serving.join();
}
BENCHMARK(BM_WebLayerPollWithRequestsInFlight)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
