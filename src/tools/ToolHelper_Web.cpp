/*
 * Fetches a resource with a blocking GET and hands back the beginning of its body.
 */
#include "engine/net/WebRequest.h"
#include "src/tools/ToolHelper.h"

std::string ToolHelper::GetHtmlFromUri(engine::Engine& engine, const std::string& resource) {
  // One read into an 80-character buffer.
  constexpr size_t kBufferSize = 80;
  auto request = engine::WebRequest::Get(engine, resource);
  const engine::WebResult& result = request.SendAndWait();
  if (!result.Succeeded() || result.responseCode < 200 || result.responseCode > 298) return "";
  // substr stops at the end of the text, so a shorter body comes back whole.
  return result.body.substr(0, kBufferSize);
}
