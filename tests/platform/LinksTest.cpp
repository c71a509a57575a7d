/*
 * Feeds addresses to Links and checks three results: whether the address is accepted, what is kept
 * as the last opened one, and what the log says. A table of accepted and refused addresses runs as
 * a parameterised test; two further tests cover the shortened log line and the effect of a
 * refusal. Where entries are counted, the LogCapture is in place before the first OpenURL.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Links.h"

namespace engine {
namespace {

struct LinkCase {
  const char* url;
  bool accepted;
};

class LinksSchemeTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinksSchemeTest, OnlyWebAndStoreLinksOpen) {
  Log log;
  LogCapture capture(log);
  Links links(log);
  const auto& c = GetParam();
  EXPECT_EQ(links.OpenURL(c.url), c.accepted);
  // Each parameter gets a new Links, so after a refusal there is no earlier link to report.
  EXPECT_EQ(links.LastOpened(), c.accepted ? c.url : "");
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, c.accepted ? LogLevel::Info : LogLevel::Warning);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinksSchemeTest,
    ::testing::Values(LinkCase{"https://play.google.com/store/apps/details?id=a.b", true},
                      LinkCase{"http://example.com", true}, LinkCase{"HTTPS://EXAMPLE.COM/x", true},
                      LinkCase{"market://details?id=com.oxwelle.game", true},
                      LinkCase{"Market://details?id=x", true}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"intent://scan#Intent;end", false},
                      LinkCase{"tel:123", false}, LinkCase{"httpx://example.com", false},
                      LinkCase{"https:example.com", false}, LinkCase{"https:///path", false},
                      LinkCase{"https://", false}, LinkCase{"market:", false},
                      LinkCase{"play.google.com/store", false}, LinkCase{"://example.com", false},
                      LinkCase{"", false}, LinkCase{"https://exa mple.com", false},
                      LinkCase{"https://example.com/\n", false}, LinkCase{"https://example.com/\x7f", false},
                      LinkCase{"\thttps://example.com", false}));

TEST(LinksTest, LogLineLeavesOutQueryAndUserName) {
  Log log;
  LogCapture capture(log);
  Links links(log);
  ASSERT_TRUE(links.OpenURL("https://play.google.com/store/apps/details?id=a.b&device=123"));
  ASSERT_TRUE(links.OpenURL("market://details?id=com.x#frag"));
  ASSERT_TRUE(links.OpenURL("https://user:pw@host.example/p?q=1"));
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].text, "open link https://play.google.com/store/apps/details");
  EXPECT_EQ(capture.Entries()[1].text, "open link market://details");
  EXPECT_EQ(capture.Entries()[2].text, "open link https://host.example/p");
  // Only the log line is shortened; the full address is kept here.
  EXPECT_EQ(links.LastOpened(), "https://user:pw@host.example/p?q=1");
}

TEST(LinksTest, RefusalKeepsThePreviousLink) {
  Log log;
  Links links(log);
  ASSERT_TRUE(links.OpenURL("https://a.example"));
  EXPECT_FALSE(links.OpenURL("javascript:alert(1)"));
  EXPECT_EQ(links.LastOpened(), "https://a.example");
}

}  // namespace
}  // namespace engine
