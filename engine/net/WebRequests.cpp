/*
 * Drives HTTP transfers on one libcurl multi handle and hands their results to the routines that
 * wait on them. Begin vets a transfer and Launch gives it an easy handle, under which its Active
 * record is kept in active_. Poll moves all of them on, and Finished either sends a redirect
 * through Launch again or fills the result, releases the handle and resumes the waiters. Run, Wait
 * and FinishAtQuit all go through Poll. A resumed routine may send further requests, so active_
 * can change during Poll.
 */
#include "engine/net/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/InternetReachability.h"
#include "engine/net/WebAddress.h"

namespace engine {

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Never gives 0, which libcurl would take as its default or as no limit: 0.0004 s truncates to 0
// and becomes 1 ms.
long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

// A CR or LF inside a header would end it early and make the rest a header line of its own.
bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

struct WebRequests::Active {
  std::shared_ptr<WebTransfer> transfer;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  std::size_t limit = 0;
  bool overLimit = false;
  int redirects = 0;

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& active = *static_cast<Active*>(self);
    const size_t n = size * count;
    // With a limit of 10 and 8 bytes held, a chunk of 3 is dropped whole (11 > 10) while one of 2
    // fits. The flag lets Finished tell this from other write errors.
    if (active.received.size() + n > active.limit) {
      active.overLimit = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    active.received.append(data, n);
    return n;
  }
};

WebRequests::WebRequests(Engine& engine, WebOptions options, InternetReachability* reachability)
    : engine_(engine), log_(engine.Logger()), options_(options), reachability_(reachability) {
  InitialiseCurlOnce();
  multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
  // Release erases from active_, so the keys are copied first. The easy handles must leave the
  // multi handle before it is cleaned up.
  std::vector<void*> handles;
  for (auto& entry : active_) handles.push_back(entry.first);
  for (void* easy : handles) Release(easy);
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::Run(FramePhase phase, Engine&) {
  if (phase == FramePhase::Routines && !active_.empty()) Poll();
}

bool WebRequests::Refuse(const std::shared_ptr<WebTransfer>& transfer, const std::string& why) {
  log_.Warning("Web: refused a " + transfer->method + " request: " + why);
  transfer->result = WebResult{0, {}, why};
  transfer->done = true;
  return false;
}

void WebRequests::Begin(const std::shared_ptr<WebTransfer>& transfer) {
  if (reachability_ && reachability_->IsForcedOffline()) {
    transfer->result = WebResult{0, {}, "the game is offline"};
    transfer->done = true;
    return;
  }
  const auto checked = WebAddress::Check(transfer->url);
  if (!checked.address) {
    Refuse(transfer, checked.refusal);
    return;
  }
  for (const auto& [name, value] : transfer->headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
      Refuse(transfer, "a header holds a line break");
      return;
    }
  Launch(transfer);
}

void WebRequests::Launch(const std::shared_ptr<WebTransfer>& transfer) {
  CURL* easy = curl_easy_init();
  if (!easy || !multi_) {
    if (easy) curl_easy_cleanup(easy);
    transfer->result = WebResult{0, {}, "the web layer could not start a request"};
    transfer->done = true;
    return;
  }
  auto active = std::make_unique<Active>();
  active->transfer = transfer;
  active->easy = easy;
  active->limit = options_.maxBodyBytes;
  for (const auto& [name, value] : transfer->headers)
    active->headers = curl_slist_append(active->headers, (name + ": " + value).c_str());

  curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects come back to Finished instead, so that a new address passes WebAddress::Check before
  // anything is sent there.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options_.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options_.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Active::Write);
  // The record lives on the heap, so this pointer stays good when the unique_ptr moves into
  // active_.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
  if (active->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);
  if (transfer->method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    // libcurl does not copy the body: it must stay unchanged in the transfer, which the Active
    // record keeps alive, until the transfer ends.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  // Until the record is in active_, Release cannot find it, so a failure here frees the list and
  // the handle by hand.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_slist_free_all(active->headers);
    curl_easy_cleanup(easy);
    transfer->result = WebResult{0, {}, "the web layer could not start a request"};
    transfer->done = true;
    return;
  }
  active_[easy] = std::move(active);
}

void WebRequests::Poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  // Collect first: finishing one may start another (a redirect, or a routine that sends again).
  std::vector<std::pair<void*, int>> ended;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left))
    if (message->msg == CURLMSG_DONE) ended.emplace_back(message->easy_handle, static_cast<int>(message->data.result));
  for (const auto& [easy, code] : ended) Finished(easy, code);
}

void WebRequests::Finished(void* easy, int code) {
  auto found = active_.find(easy);
  if (found == active_.end()) return;
  Active& active = *found->second;
  long status = 0;
  curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
  // Any status counts as reached, even 500 or one whose body broke off later.
  if (reachability_) reachability_->ReportRequest(status > 0 || code == CURLE_OK);
  if (code == CURLE_OK && status >= 300 && status < 400 && FollowRedirect(active, status)) return;

  auto transfer = active.transfer;
  WebResult& result = transfer->result;
  result.responseCode = status;
  if (!transfer->result.error.empty()) {
    // A refused redirect has already said why.
  } else if (active.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the answer is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = curl_easy_strerror(static_cast<CURLcode>(code));
  } else if (status >= 400) {
    result.error = "HTTP " + std::to_string(status);
  }
  // Release destroys active, so the body is moved out before it. An error leaves the body empty
  // but keeps the status, such as 404.
  if (result.error.empty()) result.body = std::move(active.received);
  Release(easy);
  Complete(transfer);
}

bool WebRequests::FollowRedirect(Active& active, long status) {
  char* location = nullptr;
  // libcurl resolves a relative Location against the current URL. The string belongs to the
  // handle, so next copies it before Release.
  curl_easy_getinfo(active.easy, CURLINFO_REDIRECT_URL, &location);
  if (location == nullptr) return false;  // a 3xx without a Location is an answer like any other
  auto transfer = active.transfer;
  const std::string next = location;
  const auto checked = WebAddress::Check(next);
  if (!checked.address) {
    log_.Warning("Web: refused a redirect: " + checked.refusal);
    transfer->result.error = "refused a redirect: " + checked.refusal;
    return false;
  }
  // With a maximum of 5, counts 0 to 4 go on and the sixth redirect fails.
  if (active.redirects >= options_.maxRedirects) {
    transfer->result.error = "too many redirects";
    return false;
  }
  const int redirects = active.redirects + 1;
  // 307 and 308 repeat the POST with its body; after other codes the body goes, and with it the
  // header describing it.
  if (transfer->method == "POST" && status != 307 && status != 308) {
    transfer->method = "GET";
    transfer->body.clear();
    std::erase_if(transfer->headers, [](const auto& h) { return h.first == "Content-Type"; });
  }
  transfer->url = next;
  // This destroys active, so from here on only the local copies may be used.
  Release(active.easy);
  Launch(transfer);
  // Launch starts a new record at 0 redirects; without carrying the count over, the limit would
  // not be reached.
  for (auto& entry : active_)
    if (entry.second->transfer == transfer) entry.second->redirects = redirects;
  // Launch can fail without resuming anyone, and Finished stops once this returns true, so the
  // waiters are served here.
  if (transfer->done) Complete(transfer);
  return true;
}

void WebRequests::Complete(const std::shared_ptr<WebTransfer>& transfer) {
  // Set before anyone resumes, so a routine that awaits the same transfer again goes straight on.
  transfer->done = true;
  auto waiters = std::move(transfer->waiters);
  transfer->waiters.clear();
  for (auto& weak : waiters) {
    auto state = weak.lock();
    if (!state || state->done || state->stopped || state->running || !state->handle) continue;
    engine_.ResumeRoutine(state);
  }
}

void WebRequests::Release(void* easy) {
  auto found = active_.find(easy);
  if (found == active_.end()) return;
  auto* handle = static_cast<CURL*>(easy);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), handle);
  curl_easy_cleanup(handle);
  curl_slist_free_all(found->second->headers);
  active_.erase(found);
}

void WebRequests::Wait(const WebTransfer& transfer) {
  // Every transfer ends by its own time-out, so this loop ends too.
  while (!transfer.done && !active_.empty()) {
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 50, nullptr);
    Poll();
  }
}

void WebRequests::FinishAtQuit() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(options_.quitGraceSeconds);
  while (!active_.empty() && Clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The clamp keeps the last wait above zero: 0.4 ms left counts as 0 and waits 1 ms.
    const int wait = static_cast<int>(std::clamp<long long>(left.count(), 1, 50));
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, wait, nullptr);
    Poll();
  }
  if (active_.empty()) return;
  log_.Warning("Web: " + std::to_string(active_.size()) + " request(s) still in flight at quit were dropped");
  std::vector<void*> handles;
  for (auto& entry : active_) handles.push_back(entry.first);
  for (void* easy : handles) {
    // The transfer is copied out before Release erases its record. Its waiters are not resumed.
    auto transfer = active_[easy]->transfer;
    Release(easy);
    transfer->result = WebResult{0, {}, "dropped at quit"};
    transfer->done = true;
  }
}

}  // namespace engine
