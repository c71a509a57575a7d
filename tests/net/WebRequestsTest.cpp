/*
 * Runs web requests against a local HTTP server and checks what the game gets back: answers, error
 * texts, timeouts, size limits, refused addresses and the behaviour at quit. The usual path is to
 * register handlers, start the server, add the web system with its options and send a request
 * through a probe. Frames then run until the probe's result is filled. That result is an optional,
 * so a test first asserts that it has arrived and only then reads it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebAddress.h"
#include "tests/support/WebFixture.h"

namespace {

using engine::LogLevel;
using engine::WebRequest;
using testing_support::WebFixture;

class WebRequestsTest : public WebFixture {};

TEST_F(WebRequestsTest, AnswersCarryStatusBodyAndErrorText) {
  server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    // The length is given because the body holds a zero byte: built from the bare literal, the
    // string would end after "bin", 3 bytes instead of 7.
    res.set_content(std::string("bin\0ary", 7), "application/octet-stream");
  });
  server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such thing", "text/plain");
  });
  server.Server().Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  server.Start();
  AddWeb();
  struct Case {
    std::string path;
    long status;
    std::string body;
    std::string error;
  };
  // For an HTTP error the text is made from the status alone and the body stays empty, even though
  // /missing does send "no such thing".
  const std::vector<Case> cases = {
      {"/ok", 200, std::string("bin\0ary", 7), ""},
      {"/missing", 404, "", "HTTP 404"},
      {"/broken", 500, "", "HTTP 500"},
  };
  for (const Case& c : cases) {
    auto& probe = Probe();
    probe.Send(WebRequest::Get(engine, server.Url(c.path)));
    ASSERT_GT(FramesWhileWaiting([&] { return probe.result.has_value(); }), 0) << c.path;
    EXPECT_EQ(probe.result->responseCode, c.status) << c.path;
    EXPECT_EQ(probe.result->body, c.body) << c.path;
    EXPECT_EQ(probe.result->error, c.error) << c.path;
  }
}

TEST_F(WebRequestsTest, PostSendsItsBodyAndHeaderAndResumesInTheFrameItEnds) {
  // The handler fills these through references; they are read only after the answer has arrived,
  // so the handler has set them by then.
  std::string seenBody, seenType;
  server.Server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    seenBody = req.body;
    seenType = req.get_header_value("Content-Type");
    res.set_content("{}", "application/json");
  });
  server.Start();
  auto& web = AddWeb();
  auto& probe = Probe();
  probe.Send(WebRequest::Post(engine, server.Url("/echo"), "{\"name\":\"Level_3\"}", "application/json"));
  // The request counts as in flight straight after Send, before a single frame has run.
  EXPECT_EQ(web.InFlight(), 1u);
  const int frames = FramesWhileWaiting([&] { return probe.result.has_value(); });
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(probe.result->Succeeded());
  EXPECT_EQ(seenBody, "{\"name\":\"Level_3\"}");
  EXPECT_EQ(seenType, "application/json");
  // Resumed at the routine step of the frame whose poll saw the answer, not one frame later.
  EXPECT_EQ(probe.resumedAtFrame, engine.Time().frameCount);
  EXPECT_EQ(web.InFlight(), 0u);
}

TEST_F(WebRequestsTest, AStalledAnswerTimesOutWhileFramesGoOn) {
  server.Server().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
    // Keeps the handler from answering until the test calls Release, so the request can end only
    // through its timeout.
    server.Hold();
    res.set_content("late", "text/plain");
  });
  server.Start();
  engine::WebOptions options;
  options.timeoutSeconds = 0.3;
  AddWeb(options);
  auto& probe = Probe();
  probe.Send(WebRequest::Get(engine, server.Url("/stall")));
  const int frames = FramesWhileWaiting([&] { return probe.result.has_value(); });
  // Release comes before the assertions: a failing ASSERT leaves the test at once and would
  // otherwise leave the handler held.
  server.Release();
  ASSERT_GT(frames, 0);
  // 0.3 s of real time with a millisecond between frames: far more than a handful of frames ran.
  EXPECT_GT(frames, 30);
  EXPECT_EQ(probe.result->error, "Timeout was reached");
  EXPECT_TRUE(probe.result->body.empty());
}

// Three ways to meet the limit of 1000 bytes: a declared length of 5000, a chunked answer with no
// declared length, and a body of exactly 1000, which is still allowed.
TEST_F(WebRequestsTest, ABodyOverTheLimitIsAnErrorNotACutAnswer) {
  const std::string big(5000, 'x');
  server.Server().Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(big, "application/octet-stream");
  });
  server.Server().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
    // A chunked answer doesn't announce its size, so the limit can only be noticed by counting
    // what arrives: the second write of 1000 bytes already goes past it.
    res.set_chunked_content_provider("application/octet-stream", [&](size_t, httplib::DataSink& sink) {
      for (int i = 0; i < 5; ++i) sink.write(big.data(), 1000);
      sink.done();
      return true;
    });
  });
  server.Server().Get("/exact", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(1000, 'y'), "application/octet-stream");
  });
  server.Start();
  engine::WebOptions options;
  options.maxBodyBytes = 1000;
  AddWeb(options);
  struct Case {
    std::string path;
    std::string error;
    size_t bodySize;
  };
  // Going over the limit yields an empty body, not the first 1000 bytes, so a caller can't mistake
  // a cut answer for a whole one.
  for (const Case& c : std::vector<Case>{{"/sized", "the answer is larger than 1000 bytes", 0},
                                         {"/chunked", "the answer is larger than 1000 bytes", 0},
                                         {"/exact", "", 1000}}) {
    auto& probe = Probe();
    probe.Send(WebRequest::Get(engine, server.Url(c.path)));
    ASSERT_GT(FramesWhileWaiting([&] { return probe.result.has_value(); }), 0) << c.path;
    EXPECT_EQ(probe.result->error, c.error) << c.path;
    EXPECT_EQ(probe.result->body.size(), c.bodySize) << c.path;
  }
}

TEST_F(WebRequestsTest, RedirectsAreFollowedOnlyToAddressesTheGameMaySendTo) {
  auto redirect = [&](const std::string& path, const std::string& to, int status = 302) {
    // The target and status are captured by value, because the handler runs long after this helper
    // has returned and its parameters are gone.
    server.Server().Get(path, [to, status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_header("Location", to);
    });
  };
  server.Server().Get("/target", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("arrived", "text/plain");
  });
  server.Start();
  // The ftp address carries the port of the running server, so only the scheme sets it apart from
  // an address that would be fetched.
  redirect("/to-ftp", "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/target");
  redirect("/to-file", "file:///etc/passwd");
  redirect("/to-remote-http", "http://example.com/target", 301);
  redirect("/to-script", "javascript:alert(1)");
  redirect("/to-target", "/target", 307);
  // Points to itself, so only a limit on the number of redirects can end this request.
  redirect("/loop", "/loop");
  AddWeb();
  struct Case {
    std::string path;
    std::string error;  // its start
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/to-ftp", "refused a redirect: only http and https", ""},
      {"/to-file", "refused a redirect: only http and https", ""},
      {"/to-remote-http", "refused a redirect: plain http is sent only to this machine", ""},
      {"/to-script", "refused a redirect", ""},
      {"/to-target", "", "arrived"},
      {"/loop", "too many redirects", ""},
  };
  for (const Case& c : cases) {
    engine::LogCapture log(engine.Logger());
    auto& probe = Probe();
    probe.Send(WebRequest::Get(engine, server.Url(c.path)));
    ASSERT_GT(FramesWhileWaiting([&] { return probe.result.has_value(); }), 0) << c.path;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test; the rest of the message may vary and is printed on failure.
    EXPECT_EQ(probe.result->error.rfind(c.error, 0), 0u) << c.path << ": " << probe.result->error;
    EXPECT_EQ(probe.result->body, c.body) << c.path;
    if (c.error.rfind("refused", 0) == 0) {
      EXPECT_TRUE(log.Contains("Web: refused a redirect")) << c.path;
    }
  }
}

// No server is started here: a refused request is done as soon as Send returns, with no frame run
// and nothing in flight.
TEST_F(WebRequestsTest, AddressesOtherThanHttpsOrLoopbackHttpAreRefusedAtOnce) {
  auto& web = AddWeb();
  // The second host begins like a loopback address but is a name under example.com, so comparing
  // the first characters would not be enough. [::2] is one away from the IPv6 loopback address
  // ::1.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"http://example.com/api/user/event", "plain http is sent only to this machine; use https"},
      {"http://127.0.0.1.example.com/x", "plain http is sent only to this machine; use https"},
      {"http://[::2]/x", "plain http is sent only to this machine; use https"},
      {"ftp://127.0.0.1/x", "only http and https addresses are fetched"},
      {"file:///etc/passwd", "only http and https addresses are fetched"},
      {"javascript:alert(1)", "the address is not a valid URL"},
      {"127.0.0.1/no-scheme", "the address is not a valid URL"},
      {"http://127.0.0.1/a b", "the address holds spaces or control characters"},
      {"", "the address is not a valid URL"},
  };
  for (const auto& [url, why] : refused) {
    engine::LogCapture log(engine.Logger());
    auto request = WebRequest::Get(engine, url);
    request.Send();
    EXPECT_TRUE(request.isDone()) << url;
    EXPECT_EQ(request.Result().error, why) << url;
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Web: refused a GET request: " + why)) << url;
    EXPECT_EQ(web.InFlight(), 0u);
  }
  for (const char* url : {"http://localhost:8080/a", "http://127.0.0.1/a", "http://127.9.9.9:1/a", "http://[::1]:9/a",
                          "https://example.com/a", "HTTPS://example.com/a"}) {
    EXPECT_TRUE(engine::WebAddress::Check(url).address.has_value()) << url;
  }
}

TEST_F(WebRequestsTest, AConnectionCutMidBodyIsAnError) {
  server.Server().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
    // The answer declares 1000 bytes but sends 100. The provider is called again with offset 100,
    // and its false return makes the server close the connection.
    res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;  // hang up after the first hundred bytes
      sink.write(std::string(100, 'z').data(), 100);
      return true;
    });
  });
  server.Start();
  AddWeb();
  auto& probe = Probe();
  probe.Send(WebRequest::Get(engine, server.Url("/cut")));
  ASSERT_GT(FramesWhileWaiting([&] { return probe.result.has_value(); }), 0);
  // The 100 bytes that did arrive are not handed out: a body shorter than its declared length
  // counts as a failure.
  EXPECT_FALSE(probe.result->Succeeded());
  EXPECT_TRUE(probe.result->body.empty());
}

TEST_F(WebRequestsTest, OfflineNothingIsSentAndTheServerDownIsANetworkError) {
  // Atomic, because the handler counts on a server thread while the test reads the value on its
  // own.
  std::atomic<int> hits{0};
  server.Server().Get("/count", [&](const httplib::Request&, httplib::Response&) { ++hits; });
  server.Start();
  AddWeb();
  // True means forced offline. The server is up at this point, so the error can come only from the
  // forced state.
  reachability.Force(true);
  auto offline = WebRequest::Get(engine, server.Url("/count"));
  offline.Send();
  EXPECT_TRUE(offline.isDone());
  EXPECT_EQ(offline.Result().error, "the game is offline");

  // An empty value lifts the forced state, so the next request is really tried. The port is noted
  // before the server stops, which makes the address one where nothing listens any more.
  reachability.Force(std::nullopt);
  const int port = server.Port();
  server.Stop();
  auto& probe = Probe();
  probe.Send(WebRequest::Get(engine, "http://127.0.0.1:" + std::to_string(port) + "/count"));
  ASSERT_GT(FramesWhileWaiting([&] { return probe.result.has_value(); }), 0);
  EXPECT_EQ(probe.result->error, "Couldn't connect to server");
  // Covers both requests: neither the offline one nor the one to the stopped server reached the
  // handler.
  EXPECT_EQ(hits.load(), 0);
  // The host did not answer: the last request says the internet is not reachable.
  EXPECT_FALSE(reachability.IsReachable());
}

TEST_F(WebRequestsTest, AtQuitRequestsGetTheGraceTimeThenAreDropped) {
  server.Server().Get("/quick", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Server().Get("/stall", [&](const httplib::Request&, httplib::Response&) { server.Hold(); });
  server.Start();
  engine::WebOptions options;
  options.quitGraceSeconds = 0.3;
  auto& web = AddWeb(options);
  auto& quick = Probe();
  auto& stalled = Probe();
  quick.Send(WebRequest::Get(engine, server.Url("/quick")));
  stalled.Send(WebRequest::Get(engine, server.Url("/stall")));
  engine::LogCapture log(engine.Logger());
  // No frame runs between sending and this call, so it has to drive the transfers and resume the
  // waiting routine itself. The quick request ends within the 0.3 s; the held one uses them up and
  // is dropped.
  web.FinishAtQuit();
  server.Release();
  ASSERT_TRUE(quick.result.has_value());
  EXPECT_EQ(quick.result->body, "ok");
  // A dropped request doesn't resume its routine, not even with an error, so the probe's result
  // stays empty.
  EXPECT_FALSE(stalled.result.has_value());
  EXPECT_EQ(web.InFlight(), 0u);
  // The count is 1, not 2, because the quick request had already finished.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Web: 1 request(s) still in flight at quit were dropped"));
}

TEST_F(WebRequestsTest, ARoutineWhoseOwnerWentIsNotResumedAndItsPostStillArrives) {
  std::atomic<int> posts{0};
  server.Server().Post("/event", [&](const httplib::Request&, httplib::Response&) { ++posts; });
  server.Start();
  auto& web = AddWeb();
  auto& probe = Probe();
  probe.Send(WebRequest::Post(engine, server.Url("/event"), "{}", "application/json"));
  // The owner is destroyed right after sending, before any frame has moved the request along.
  engine.Destroy(&probe.gameObject());
  // Waits on the web system rather than on the probe, since the probe goes away with its game
  // object.
  ASSERT_GT(FramesWhileWaiting([&] { return web.InFlight() == 0; }), 0);
  EXPECT_EQ(posts.load(), 1);
}

TEST(InternetReachabilityTest, AForcedAnswerWinsThenTheLastRequestThenTheInterfaces) {
  engine::InternetReachability reach;
  // With nothing reported or forced, the answer depends on the machine running the test, so it is
  // compared with the interface query rather than with a fixed value.
  EXPECT_EQ(reach.IsReachable(), engine::InternetReachability::NonLoopbackInterfaceUp());
  reach.ReportRequest(true);
  EXPECT_TRUE(reach.IsReachable());
  reach.ReportRequest(false);
  EXPECT_FALSE(reach.IsReachable());
  // The last request had already made IsReachable false, so it is IsForcedOffline that shows the
  // forced state was taken up.
  reach.Force(true);
  EXPECT_FALSE(reach.IsReachable());
  EXPECT_TRUE(reach.IsForcedOffline());
  // False forces the online state instead of lifting the force: the answer is true although the
  // last request failed.
  reach.Force(false);
  EXPECT_TRUE(reach.IsReachable());
}

}  // namespace
