/*
 * Checks BalanceWorkers::PlayAll with tiny tasks whose answers show where and when they were
 * played. The first test has every task report its process and that process's running count, which
 * reveals how the work was shared. The second makes one task throw or end its process, then checks
 * the remaining answers and the message on stderr.
 */
#include "app/BalanceWorkers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Name(size_t task) { return "task " + std::to_string(task); }

// Holds what is written to stderr while it lives.
class ErrCapture {
public:
  // text_ is declared before err_, so its buffer already exists when this initialiser hands it to
  // cerr.
  ErrCapture() : err_(std::cerr.rdbuf(text_.rdbuf())) {}
  // The old buffer goes back before text_ is destroyed; cerr would otherwise keep writing into a
  // dead one.
  ~ErrCapture() { std::cerr.rdbuf(err_); }
  std::string Text() const { return text_.str(); }

private:
  std::ostringstream text_;
  std::streambuf* err_;
};

// Each answer names the worker's process and how many tasks that process had played before.
struct Answer {
  int pid = 0;
  int before = 0;
};

Answer Read(const std::string& text) {
  Answer answer;
  std::istringstream in(text);
  in >> answer.pid >> answer.before;
  return answer;
}

TEST(BalanceWorkersTest, EachWorkerStartsOnceAndTakesTheTasksInTheOrderHandedOut) {
  struct Case {
    const char* name;
    int jobs;
    std::vector<size_t> order;
    size_t workers;  ///< processes that played the tasks
  };
  const Case cases[] = {
      {"one worker plays every task in turn", 1, {4, 0, 3, 1, 2}, 1},
      {"three workers share nine tasks", 3, {8, 7, 6, 5, 4, 3, 2, 1, 0}, 3},
      {"more jobs than tasks", 6, {1, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int played = 0;  // each worker's own count, in its own process
    // The counter is captured by reference, but in a worker that reference reaches the worker's
    // own copy of the memory. A worker that lives on answers 0, 1, 2 and so forth, while a new
    // process per task would answer 0 each time.
    const auto play = [&played](size_t) { return std::to_string(getpid()) + " " + std::to_string(played++); };
    const auto results = BalanceWorkers::PlayAll(c.order.size(), c.order, c.jobs, play, Name);
    ASSERT_EQ(results.size(), c.order.size());
    std::map<int, int> lastCount;  // by worker process
    // Results are indexed by task number, not by place in the order. With one worker and the order
    // 4, 0, 3, 1, 2, results[4] holds count 0 and results[0] holds count 1.
    for (size_t task : c.order) {
      ASSERT_TRUE(results[task].has_value()) << task;
      const Answer answer = Read(*results[task]);
      EXPECT_NE(answer.pid, getpid()) << "played in a worker";
      // A worker is handed tasks in the given order, so its counts rise along it.
      const auto seen = lastCount.find(answer.pid);
      EXPECT_EQ(answer.before, seen == lastCount.end() ? 0 : seen->second + 1) << task;
      lastCount[answer.pid] = answer.before;
    }
    EXPECT_EQ(lastCount.size(), c.workers);
    EXPECT_EQ(played, 0) << "nothing was played in this process";
  }
}

TEST(BalanceWorkersTest, AFailedTaskIsLeftEmptyAndTheOthersStillComeBack) {
  struct Case {
    const char* name;
    int jobs;
    bool dies;  ///< the worker process dies instead of throwing
    const char* line;
  };
  const Case cases[] = {
      {"a throwing task, one worker", 1, false, "freezeline: the worker for task 2 failed"},
      {"a dying worker, one job", 1, true, "freezeline: the worker for task 2 failed"},
      {"a dying worker among three", 3, true, "freezeline: the worker for task 2 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool dies = c.dies;
    const auto play = [dies](size_t task) -> std::string {
      if (task == 2) {
        // _exit ends the process at once, without unwinding the stack, so this worker sends back
        // neither an answer nor an exception.
        if (dies) _exit(3);
        throw std::runtime_error("no race");
      }
      return "done " + std::to_string(task);
    };
    const std::vector<size_t> order{0, 1, 2, 3, 4, 5};
    // Made anew for each case, so the text checked below holds that case's messages only.
    ErrCapture err;
    const auto results = BalanceWorkers::PlayAll(order.size(), order, c.jobs, play, Name);
    // With one job, tasks 3 to 5 come after the lost one, so their answers show that work goes on
    // after the only worker has died.
    for (size_t task : order) {
      if (task == 2) {
        EXPECT_FALSE(results[task].has_value());
        continue;
      }
      ASSERT_TRUE(results[task].has_value()) << task;
      EXPECT_EQ(*results[task], "done " + std::to_string(task));
    }
    EXPECT_NE(err.Text().find(c.line), std::string::npos) << err.Text();
  }
}

}  // namespace
