/*
 * Checks what GetHtmlFromUri returns for answers from a local HTTP server and for addresses that
 * give no answer. The routes are registered first, then the server is started and the engine gets
 * its web support, and only then are the addresses fetched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/tools/ToolHelper.h"
#include "tests/support/WebFixture.h"

namespace {

class ToolHelperWebTest : public testing_support::WebFixture {};

TEST_F(ToolHelperWebTest, GetHtmlFromUriGivesTheFirstEightyBytesOfASuccessfulAnswer) {
  // The cut at 80 falls among the b's, so the result must be 50 a's and 30 b's.
  const std::string hundred = std::string(50, 'a') + std::string(50, 'b');
  struct Case {
    std::string path;
    int status;
    std::string body;
    std::string expected;
  };
  // 201 and 298 count as success and 299 does not, so the upper limit is exclusive.
  const std::vector<Case> cases = {
      {"/twenty", 200, "twenty characters!!!", "twenty characters!!!"},
      {"/long", 200, hundred, hundred.substr(0, 80)},
      {"/created", 201, "made", "made"},
      {"/edge", 298, "edge", "edge"},
      {"/odd", 299, "odd", ""},
      {"/missing", 404, "not here", ""},
  };
  // The row is captured by value, because the fixture's server keeps the handler longer than this
  // local table lives.
  for (const Case& c : cases)
    server.Server().Get(c.path, [c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "text/html");
    });
  server.Start();
  AddWeb();
  for (const Case& c : cases) EXPECT_EQ(ToolHelper::GetHtmlFromUri(engine, server.Url(c.path)), c.expected) << c.path;
  // A file address and a refused connection both end in an empty string, not in an exception.
  EXPECT_EQ(ToolHelper::GetHtmlFromUri(engine, "file:///etc/passwd"), "");
  EXPECT_EQ(ToolHelper::GetHtmlFromUri(engine, "http://127.0.0.1:1/closed"), "");
}

}  // namespace
