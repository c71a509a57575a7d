/*
 * Posts player events and status reports to a local server and checks both the answer and what the
 * store then holds. Two valid bodies serve as templates, and the variants are made from them by
 * text replacement, so a variant differs from an accepted body only in the part under test. The
 * tests go from single requests through sixty parallel clients to a table of refusals, after which
 * the store must still be empty.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/LocalServices.h"

namespace {

using testing_support::LocalServices;

// A level event as the game sends it, byte for byte.
const std::string kLevelEvent =
    R"({"name":"Level_3","value":"win","appId":"5f0e1d2c3b4a59687766ab01","deviceId":"3f9a1c0e-device",)"
    R"("version":"0.1.0","os":"2","deviceName":"Linux PC","facebookId":"null","firebaseId":"null","iapType":1})";
// Here os is a number, while the level event carries it as text. The tests below edit this body
// through exact snippets such as "act":1, so a change of spacing or values here breaks them.
const std::string kStatusReport =
    R"({"appId":"5f0e1d2c3b4a59687766ab01","deviceId":"3f9a1c0e-device","campId":"camp1","os":2,"act":1,"type":7})";

// Changes the first occurrence only. A missing snippet is reported with its text, and then replace
// throws std::out_of_range because the position is npos, so a variant can't silently equal its
// template. EXPECT is used since ASSERT needs a function that returns void.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(PlayerEventPost, StoresALevelEventWithEveryKeyAndTheBodyAsSent) {
  LocalServices services;
  const auto res = services.Client()->Post("/api/user/event", kLevelEvent, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  const auto events = services.Store().PlayerEvents();
  ASSERT_EQ(events.size(), 1u);
  // Refers into the local vector, which has to stay in scope while the fields are checked; the
  // size check before it keeps the index valid.
  const server::PlayerEvent& event = events[0];
  EXPECT_EQ(event.path, "/api/user/event");
  EXPECT_EQ(event.name, "Level_3");
  EXPECT_EQ(event.value, "win");
  EXPECT_EQ(event.appId, "5f0e1d2c3b4a59687766ab01");
  EXPECT_EQ(event.deviceId, "3f9a1c0e-device");
  EXPECT_EQ(event.version, "0.1.0");
  EXPECT_EQ(event.os, "2");
  EXPECT_EQ(event.deviceName, "Linux PC");
  // This is the four-letter text, not a JSON null. A real null in facebookId is among the refused
  // cases further down.
  EXPECT_EQ(event.facebookId, "null");
  EXPECT_EQ(event.firebaseId, "null");
  EXPECT_EQ(event.iapType, 1);
  EXPECT_EQ(event.body, kLevelEvent);  // key order included
  EXPECT_TRUE(services.Log().WaitFor("POST /api/user/event 200"));
  // The player's device id travels to the store, never to the log.
  for (const auto& line : services.Log().Lines()) EXPECT_EQ(line.text.find("3f9a1c0e"), std::string::npos);
}

TEST(PlayerEventPost, TheOtherThreeEventAddressesTakeTheSameRecord) {
  LocalServices services;
  for (const char* path : {"/api/user/trackscreen", "/api/user/log", "/api/user/trackads"}) {
    const auto res = services.Client()->Post(path, kLevelEvent, "application/json");
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
  }
  std::vector<std::string> paths;
  for (const auto& event : services.Store().PlayerEvents()) paths.push_back(event.path);
  // The same body goes to three addresses, so the path is what tells the records apart. The
  // comparison also fixes that the store lists events in the order they arrived.
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/api/user/trackscreen", "/api/user/log", "/api/user/trackads"}));
}

TEST(PlayerEventPost, StoresAStatusReportWithEveryKey) {
  LocalServices services;
  // The inner call turns act 1 into 2 and the outer one type 7 into 1, which gives a second report
  // that differs in both numbers.
  const auto click =
      Replace(Replace(kStatusReport, R"("act":1)", R"("act":2)"), R"("type":7)", R"("type":1)");
  for (const std::string& body : {kStatusReport, click}) {
    // The charset parameter must not keep the type from being recognised as JSON.
    const auto res = services.Client()->Post("/api/camp/update", body, "application/json; charset=utf-8");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  const auto reports = services.Store().StatusReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].appId, "5f0e1d2c3b4a59687766ab01");
  EXPECT_EQ(reports[0].deviceId, "3f9a1c0e-device");
  EXPECT_EQ(reports[0].campId, "camp1");
  EXPECT_EQ(reports[0].os, 2);
  EXPECT_EQ(reports[0].act, 1);
  EXPECT_EQ(reports[0].type, 7);
  EXPECT_EQ(reports[0].body, kStatusReport);
  EXPECT_EQ(reports[1].act, 2);
  EXPECT_EQ(reports[1].type, 1);
}

TEST(PlayerEventPost, SixtyClientsConnectingAtOnceAreAllAnsweredAndStored) {
  LocalServices services;
  std::vector<std::thread> senders;
  std::atomic<int> stored{0};
  for (int sender = 0; sender < 60; ++sender) {
    // The sender number is captured by value because the loop changes it while threads run. The
    // rest is captured by reference, which holds because the threads are joined before those
    // locals go away.
    senders.emplace_back([&, sender] {
      const auto client = services.Client();
      // Odd senders post events and even ones status reports: 1 to 59 and 0 to 58, so 30 of each.
      const bool event = sender % 2 == 1;
      const auto res = client->Post(
          event ? "/api/user/event" : "/api/camp/update",
          event ? Replace(kLevelEvent, "Level_3", "Level_" + std::to_string(sender)) : kStatusReport,
          "application/json");
      // A connection that fails leaves res empty and is simply not counted, so the total below
      // shows how many were lost.
      if (res && res->status == 200) ++stored;
    });
  }
  for (auto& sender : senders) sender.join();
  EXPECT_EQ(stored.load(), 60);
  EXPECT_EQ(services.Store().PlayerEvents().size(), 30u);
  EXPECT_EQ(services.Store().StatusReports().size(), 30u);
}

TEST(PlayerEventPost, BadRequestsAreRefusedLoggedAndNotStored) {
  // Sets the body limit to 16384 bytes, which the 413 case exceeds and its log line quotes. The
  // first argument is where a test can name its own data folder.
  LocalServices services(std::nullopt, 16 * 1024);
  struct Case {
    const char* what;
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    int status;
  };
  const std::string json = "application/json";
  // Most rows break one rule and leave the rest of the request valid. The form body is proper JSON
  // under the wrong content type, and the huge body is a valid event behind 20480 spaces, which
  // JSON permits, so only its size counts. The huge type is the largest unsigned 64-bit number and
  // must not wrap into a small one. A known address with a wrong method gives 405, an unknown
  // address 404.
  const Case cases[] = {
      {"malformed JSON", "POST", "/api/user/event", R"({"name":"Level_3",)", json, 400},
      {"not an object", "POST", "/api/user/event", R"(["Level_3","win"])", json, 400},
      {"empty body", "POST", "/api/user/event", "", json, 400},
      {"missing key", "POST", "/api/user/event", Replace(kLevelEvent, R"("value":"win",)", ""), json, 400},
      {"unknown key", "POST", "/api/user/event",
       Replace(kLevelEvent, R"("iapType":1)", R"("iapType":1,"x":0)"), json, 400},
      {"iapType as text", "POST", "/api/user/event",
       Replace(kLevelEvent, R"("iapType":1)", R"("iapType":"1")"), json, 400},
      {"os as a number", "POST", "/api/user/event", Replace(kLevelEvent, R"("os":"2")", R"("os":2)"), json,
       400},
      {"os 3", "POST", "/api/user/event", Replace(kLevelEvent, R"("os":"2")", R"("os":"3")"), json, 400},
      {"null facebookId", "POST", "/api/user/event",
       Replace(kLevelEvent, R"("facebookId":"null")", R"("facebookId":null)"), json, 400},
      {"empty name", "POST", "/api/user/event", Replace(kLevelEvent, R"("name":"Level_3")", R"("name":"")"),
       json, 400},
      {"long name", "POST", "/api/user/event", Replace(kLevelEvent, "Level_3", std::string(300, 'L')), json,
       400},
      {"bad appId", "POST", "/api/user/event", Replace(kLevelEvent, "5f0e1d2c3b4a59687766ab01", "not-an-id"),
       json, 400},
      {"form body", "POST", "/api/user/event", kLevelEvent, "application/x-www-form-urlencoded", 415},
      {"huge body", "POST", "/api/user/event", std::string(20 * 1024, ' ') + kLevelEvent, json, 413},
      {"wrong method", "GET", "/api/user/event", "", json, 405},
      {"wrong method", "PUT", "/api/user/event", kLevelEvent, json, 405},
      {"unknown address", "POST", "/api/user/events", kLevelEvent, json, 404},
      {"act 3", "POST", "/api/camp/update", Replace(kStatusReport, R"("act":1)", R"("act":3)"), json, 400},
      {"os 0", "POST", "/api/camp/update", Replace(kStatusReport, R"("os":2)", R"("os":0)"), json, 400},
      {"type as text", "POST", "/api/camp/update", Replace(kStatusReport, R"("type":7)", R"("type":"7")"),
       json, 400},
      {"fractional act", "POST", "/api/camp/update", Replace(kStatusReport, R"("act":1)", R"("act":1.5)"),
       json, 400},
      {"huge type", "POST", "/api/camp/update",
       Replace(kStatusReport, R"("type":7)", R"("type":18446744073709551615)"), json, 400},
      {"missing campId", "POST", "/api/camp/update", Replace(kStatusReport, R"("campId":"camp1",)", ""), json,
       400},
      {"wrong method", "GET", "/api/camp/update", "", json, 405},
      {"wrong method", "POST", "/api/camp/get", kStatusReport, json, 405},
  };
  for (const Case& c : cases) {
    const auto client = services.Client();
    // Only GET and PUT are told apart; any other method in the table is sent as POST. GET ignores
    // the row's body and content type.
    const auto res = c.method == "GET"   ? client->Get(c.path)
                     : c.method == "PUT" ? client->Put(c.path, c.body, c.contentType)
                                         : client->Post(c.path, c.body, c.contentType);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what;
    EXPECT_TRUE(services.Log().WaitFor("refused " + c.method + " " + c.path + " " + std::to_string(c.status)))
        << c.what;
  }
  // One server handled the whole table, so a single record kept by any row would show here.
  EXPECT_TRUE(services.Store().PlayerEvents().empty());
  EXPECT_TRUE(services.Store().StatusReports().empty());
  EXPECT_TRUE(services.Log().WaitFor("refused POST /api/user/event 400: missing key \"value\""));
  EXPECT_TRUE(
      services.Log().WaitFor("refused POST /api/user/event 413: the body is larger than 16384 bytes"));
}

}  // namespace
