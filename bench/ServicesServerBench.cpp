// How long the local services take to answer many clients at once: N connections opened
// together, each posting one level event. The game may have twenty requests in flight.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "server/ServerLog.h"
#include "server/ServicesServer.h"
#include "server/ServicesStore.h"

namespace {

// The two raw literals join into one JSON object, which is the body of each request.
const std::string kLevelEvent =
    R"({"name":"Level_3","value":"win","appId":"5f0e1d2c3b4a59687766ab01","deviceId":"bench-device",)"
    R"("version":"0.1.0","os":"2","deviceName":"Linux PC","facebookId":"null","firebaseId":"null","iapType":1})";

// Each iteration starts one thread and one fresh connection per client and joins them all, so its
// time is set by the slowest client and includes starting the threads.
void BM_ServicesPostsFromClientsAtOnce(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const auto folder =
      std::filesystem::temp_directory_path() / ("freezeline-bench-" + std::to_string(std::random_device{}()));
  {
    // The inner scope destroys the server and the store before their folder is removed.
    server::ServerLog log([](const server::ServerLog::Line&) {});
    server::ServicesStore store(folder);
    server::ServicesServer http(store, log, {});
    const int port = http.Start();
    int failed = 0;
    for (auto _ : state) {
      std::vector<std::thread> senders;
      std::atomic<int> ok{0};
      for (int i = 0; i < clients; ++i) {
        senders.emplace_back([&] {
          httplib::Client client("127.0.0.1", port);
          client.set_tcp_nodelay(true);
          const auto res = client.Post("/api/user/event", kLevelEvent, "application/json");
          // A result without a response tests false, so a failed connection counts as a failure
          // just like a status other than 200.
          if (res && res->status == 200) ++ok;
        });
      }
      for (auto& sender : senders) sender.join();
      failed += clients - ok.load();
    }
    // A total over all iterations, not an average.
    state.counters["failed"] = failed;
  }
  std::filesystem::remove_all(folder);
}
// Real time is used because the posting happens on other threads, whose work the main thread's CPU
// time would miss.
BENCHMARK(BM_ServicesPostsFromClientsAtOnce)
    ->Arg(1)
    ->Arg(20)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
