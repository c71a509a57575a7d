#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The balance run's worker processes. Each is forked once and then plays the races the parent
/// hands it, one at a time: the parent sends a race's number, the worker answers with what the
/// race came to and is handed the next one. A worker so pays its start-up once, none idles while
/// races are left, and the races handed out first (the longest, in a balance run) do not end last.
class BalanceWorkers {
public:
  /// Plays one task and returns its result; an exception fails that task only.
  using Play = std::function<std::string(size_t task)>;
  /// Names a task in log lines ("level 3 run 1").
  using Name = std::function<std::string(size_t task)>;

  /// Plays the tasks 0..count-1 on up to jobs worker processes, handed out in the order given
  /// (which names each task once). Result i is task i's, or empty when its play failed or its
  /// worker died (said on stderr). When no worker process can be started, the tasks left are
  /// played in this process.
  static std::vector<std::optional<std::string>> PlayAll(size_t count, const std::vector<size_t>& order, int jobs,
                                                         const Play& play, const Name& name);

  /// The largest message a worker may send; a longer one counts as a broken worker.
  static constexpr size_t kLargestMessage = size_t{64} << 20;
};
