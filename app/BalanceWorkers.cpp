#include "app/BalanceWorkers.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <charconv>
#include <iostream>
#include <string_view>

namespace {

/// One worker process and the parent's end of the socket it talks through.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::optional<size_t> task;  ///< the task it is playing, if any
  std::string inbox;           ///< bytes received and not yet taken as a message
};

// A message is its length in decimal, a newline, then that many bytes. A result starts with "1"
// when the play succeeded and is "0" when it threw.
std::string Frame(std::string_view body) {
  std::string text = std::to_string(body.size());
  text += '\n';
  text += body;
  return text;
}

bool SendAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // A peer that has died must not kill this process with SIGPIPE.
    const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

enum class Take { message, wanting, broken };

/// Takes one whole message off the front of inbox into message.
Take TakeMessage(std::string& inbox, std::string& message) {
  const size_t end = inbox.find('\n');
  if (end == std::string::npos) return inbox.size() > 20 ? Take::broken : Take::wanting;
  size_t length = 0;
  const auto [rest, error] = std::from_chars(inbox.data(), inbox.data() + end, length);
  if (error != std::errc() || rest != inbox.data() + end || end == 0) return Take::broken;
  if (length > BalanceWorkers::kLargestMessage) return Take::broken;
  if (inbox.size() - end - 1 < length) return Take::wanting;
  message.assign(inbox, end + 1, length);
  inbox.erase(0, end + 1 + length);
  return Take::message;
}

/// Reads what is waiting on fd into inbox; false at the end of the stream or on an error.
bool Receive(int fd, std::string& inbox) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    inbox.append(buffer, static_cast<size_t>(n));
    return true;
  }
}

std::string PlayGuarded(const BalanceWorkers::Play& play, size_t task, const BalanceWorkers::Name& name) {
  try {
    return "1" + play(task);
  } catch (const std::exception& e) {
    std::cerr << "freezeline: balance: " << name(task) << " stopped: " << e.what() << "\n";
    return "0";
  }
}

/// The worker's life: plays each task it is sent until the parent has no more to send.
[[noreturn]] void Serve(int fd, const BalanceWorkers::Play& play, const BalanceWorkers::Name& name) {
  std::string inbox, message;
  for (;;) {
    const Take take = TakeMessage(inbox, message);
    if (take == Take::broken) _exit(1);
    if (take == Take::wanting) {
      if (!Receive(fd, inbox)) _exit(inbox.empty() ? 0 : 1);
      continue;
    }
    size_t task = 0;
    const auto [rest, error] = std::from_chars(message.data(), message.data() + message.size(), task);
    if (error != std::errc() || rest != message.data() + message.size()) _exit(1);
    const std::string result = PlayGuarded(play, task, name);
    std::cerr.flush();
    if (!SendAll(fd, Frame(result))) _exit(1);
  }
}

/// Forks one worker; false when no process or socket could be had.
bool Start(const std::vector<Worker>& others, const BalanceWorkers::Play& play, const BalanceWorkers::Name& name,
           Worker& worker) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return false;
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (pid == 0) {
    // Only the parent may hold the other workers' ends, or they would never hear the end of work.
    for (const Worker& other : others) ::close(other.fd);
    ::close(ends[0]);
    Serve(ends[1], play, name);
  }
  ::close(ends[1]);
  worker = Worker{pid, ends[0], std::nullopt, {}};
  return true;
}

/// Gives the worker the next task, or tells it there is none left.
void Hand(Worker& worker, const std::vector<size_t>& order, size_t& next) {
  if (next >= order.size()) {
    ::shutdown(worker.fd, SHUT_WR);
    return;
  }
  worker.task = order[next++];
  // A worker that cannot be written to has died; reading its end tells so.
  SendAll(worker.fd, Frame(std::to_string(*worker.task)));
}

/// Closes a worker that has ended and reaps its process; says so when it still had a task.
void Retire(Worker& worker, const BalanceWorkers::Name& name) {
  ::close(worker.fd);
  int status = 0;
  while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (worker.task) std::cerr << "freezeline: the worker for " << name(*worker.task) << " failed\n";
}

/// Takes the worker's finished results into results, handing it more work; false when the
/// worker has ended or sent something that is not a message.
bool Collect(Worker& worker, const std::vector<size_t>& order, size_t& next,
             std::vector<std::optional<std::string>>& results, const BalanceWorkers::Name& name) {
  if (!Receive(worker.fd, worker.inbox)) return false;
  std::string message;
  for (;;) {
    const Take take = TakeMessage(worker.inbox, message);
    if (take == Take::wanting) return true;
    if (take == Take::broken || !worker.task) return false;
    const size_t task = *worker.task;
    worker.task.reset();
    if (!message.empty() && message[0] == '1')
      results[task] = message.substr(1);
    else
      std::cerr << "freezeline: the worker for " << name(task) << " failed\n";
    Hand(worker, order, next);
  }
}

}  // namespace

std::vector<std::optional<std::string>> BalanceWorkers::PlayAll(size_t count, const std::vector<size_t>& order,
                                                                int jobs, const Play& play, const Name& name) {
  std::vector<std::optional<std::string>> results(count);
  std::vector<Worker> workers;
  size_t next = 0;
  for (;;) {
    // Workers are started up to the number of jobs, and again in place of one that died.
    while (next < order.size() && workers.size() < static_cast<size_t>(std::max(jobs, 1))) {
      Worker worker;
      if (!Start(workers, play, name, worker)) break;
      Hand(worker, order, next);
      workers.push_back(std::move(worker));
    }
    if (workers.empty()) break;
    std::vector<pollfd> polls;
    for (const Worker& w : workers) polls.push_back(pollfd{w.fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::cerr << "freezeline: balance: cannot wait for the workers: " << std::strerror(errno) << "\n";
      for (Worker& w : workers) {
        ::kill(w.pid, SIGKILL);
        Retire(w, name);
      }
      break;
    }
    for (size_t i = workers.size(); i-- > 0;) {
      if (polls[i].revents == 0) continue;
      if (Collect(workers[i], order, next, results, name)) continue;
      Retire(workers[i], name);
      workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (next < order.size())
    std::cerr << "freezeline: no worker process for the " << order.size() - next << " races left; playing them here\n";
  for (; next < order.size(); ++next) {
    const std::string result = PlayGuarded(play, order[next], name);
    if (result[0] == '1') results[order[next]] = result.substr(1);
  }
  return results;
}
