/*
 * Builds a request and starts it at most once. The transfer is shared between the request, its
 * awaiters and the web layer; its started flag closes it to new headers and repeated sends, while
 * done says the result can be read.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/net/WebRequests.h"

namespace engine {

WebRequest::WebRequest(WebRequests* web, std::string method, std::string url)
    : web_(web), transfer_(std::make_shared<WebTransfer>()) {
  transfer_->method = std::move(method);
  transfer_->url = std::move(url);
}

WebRequest WebRequest::Get(Engine& engine, std::string url) {
  return WebRequest(engine.GetSystem<WebRequests>(), "GET", std::move(url));
}

WebRequest WebRequest::Post(Engine& engine, std::string url, std::string body, std::string contentType) {
  WebRequest request(engine.GetSystem<WebRequests>(), "POST", std::move(url));
  request.transfer_->body = std::move(body);
  request.SetRequestHeader("Content-Type", std::move(contentType));
  return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (!transfer_->started) transfer_->headers.emplace_back(std::move(name), std::move(value));
}

WebRequest::Awaiter WebRequest::Send() {
  if (!transfer_->started) {
    transfer_->started = true;
    if (web_) {
      web_->Begin(transfer_);
    } else {
      transfer_->result.error = "no web layer in this engine";
      transfer_->done = true;
    }
  }
  return Awaiter{transfer_};
}

const WebResult& WebRequest::SendAndWait() {
  Send();
  // Send has already marked the transfer done when there is no web layer, so the result is ready
  // either way.
  if (web_) web_->Wait(*transfer_);
  return transfer_->result;
}

void WebRequest::Awaiter::await_suspend(Routine::Handle handle) const {
  transfer->waiters.push_back(handle.promise().self);
  // The web layer resumes the routine itself; the condition only guards a routine resumed otherwise.
  auto watched = transfer;
  // The condition holds its own reference, so the transfer stays alive for it even after the
  // request object is dropped.
  handle.promise().wait = wait::Until{[watched] { return watched->done; }};
}

}  // namespace engine
