/*
 * Runs the services' command line inside the test process and checks its exit code, its output and
 * the store it leaves behind. Commands share nothing but the data folder given with --data, so a
 * test can add with one call and list with the next, or open the store directly to prepare or
 * inspect it. Across the tests, 0 means success, 1 a command that failed on its data and 2 options
 * that were wrong.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/ServicesCli.h"
#include "server/ServicesStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::tests::TempFolder;

struct CliResult {
  int code;
  std::string out;
  std::string err;
};

// The arguments start with the command, without a program name. Run writes to string streams here,
// which keeps normal output and error lines apart for the checks. The call returns only once Run
// does.
CliResult Cli(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = server::ServicesCli::Run(args, out, err);
  return {code, out.str(), err.str()};
}

// Replaces whatever the file held before, which lets a loop reuse one campaign file. The stream is
// a temporary, so the file is closed and complete on return.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Only the time, in Unix seconds, the name, the value and the path vary. The fixed fields reappear
// in the expected listings as "os 2  version 0.1.0  Linux PC", so changing them here means
// changing those texts.
server::PlayerEvent Event(std::int64_t at, const std::string& name, const std::string& value,
                          const std::string& path = "/api/user/event") {
  server::PlayerEvent event;
  event.receivedAt = at;
  event.path = path;
  event.name = name;
  event.value = value;
  event.appId = "5f0e1d2c3b4a59687766ab01";
  event.deviceId = "dev";
  event.version = "0.1.0";
  event.os = "2";
  event.deviceName = "Linux PC";
  event.facebookId = event.firebaseId = "null";
  event.iapType = 1;
  event.body = "{}";
  return event;
}

// Filled by position, so a field added in the middle of StatusReport would shift the values after
// it. In the statistics, act 1 counts as a display and act 2 as a click.
server::StatusReport Report(const std::string& campId, int act) {
  return {1, "5f0e1d2c3b4a59687766ab01", "dev", campId, 2, act, 1, "{}"};
}

// The two elements cover both ways to find a medium: the first is served as x_icon.png but read
// from icon.png, the second names no file and is read from x.mp4.
const std::string kCampaign = R"({"id":"camp-x","targetUrl":"https://example.com/x","time":42,"os":[1],
  "arrImages":[{"type":"1","name":"x_icon.png","file":"icon.png"},{"type":"6","name":"x.mp4"}]})";

TEST(ServicesCli, AddCampaignStoresItsElementsAndMedia) {
  TempFolder folder;
  const auto data = (folder.Path() / "data").string();
  Write(folder.Path() / "campaign.json", kCampaign);
  Write(folder.Path() / "icon.png", "icon bytes");
  Write(folder.Path() / "x.mp4", "video bytes");

  // No --media is given, so the media are found in the folder that holds the campaign file.
  const CliResult added = Cli({"add-campaign", (folder.Path() / "campaign.json").string(), "--data", data});
  EXPECT_EQ(added.code, 0) << added.err;
  EXPECT_EQ(added.out, "added campaign camp-x: 2 elements, 2 media\n");
  server::ServicesStore store(data);
  ASSERT_EQ(store.CampaignsFor("5f0e1d2c3b4a59687766ab01", 1).size(), 1u);
  // The file lists only os 1, so a query for os 2 finds nothing.
  EXPECT_TRUE(store.CampaignsFor("5f0e1d2c3b4a59687766ab01", 2).empty());
  EXPECT_EQ(store.FindMedium("x_icon.png")->bytes, "icon bytes");
  EXPECT_EQ(store.FindMedium("x_icon.png")->contentType, "image/png");
  EXPECT_EQ(store.FindMedium("x.mp4")->contentType, "video/mp4");
  EXPECT_EQ(Cli({"list-campaigns", "--data", data}).out, "camp-x  os 1  time 42  2 elements  every app\n");

  EXPECT_EQ(Cli({"remove-campaign", "camp-x", "--data", data}).out, "removed campaign camp-x\n");
  // The second removal has nothing left to remove and must say so by its exit code.
  EXPECT_EQ(Cli({"remove-campaign", "camp-x", "--data", data}).code, 1);
}

TEST(ServicesCli, ListEventsAndStatsShowWhatWasStored) {
  TempFolder folder;
  const auto data = folder.Path().string();
  {
    // The inner block closes this store before the commands open the same folder.
    server::ServicesStore store(folder.Path());
    store.AddPlayerEvent(Event(1798156800, "Level_2", "win"));    // 2026-12-25T00:00:00Z
    store.AddPlayerEvent(Event(1798160400, "Level_10", "lose"));  // 01:00
    store.AddPlayerEvent(Event(1798164000, "Level_2", "win"));    // 02:00
    store.AddPlayerEvent(Event(1798164001, "Level_2", "lose"));
    store.AddPlayerEvent(Event(1798164002, "Home", "open", "/api/user/trackscreen"));
    store.AddStatusReport(Report("camp1", 1));
    store.AddStatusReport(Report("camp1", 1));
    store.AddStatusReport(Report("camp1", 2));
    store.AddStatusReport(Report("camp2", 1));
  }

  const CliResult since = Cli({"list-events", "--since", "2026-12-25T01:00:00Z", "--data", data});
  EXPECT_EQ(since.code, 0);
  // The bound is inclusive: 01:00:00Z is 1798160400, exactly the time of the second event, which
  // is listed. The leading numbers follow the order of adding, so the list starts at 2.
  EXPECT_EQ(since.out,
            "2  2026-12-25T01:00:00Z  /api/user/event  Level_10  lose  os 2  version 0.1.0  Linux PC\n"
            "3  2026-12-25T02:00:00Z  /api/user/event  Level_2  win  os 2  version 0.1.0  Linux PC\n"
            "4  2026-12-25T02:00:01Z  /api/user/event  Level_2  lose  os 2  version 0.1.0  Linux PC\n"
            "5  2026-12-25T02:00:02Z  /api/user/trackscreen  Home  open  os 2  version 0.1.0  Linux PC\n");
  struct SinceCase {
    const char* since;
    std::size_t events;
  };
  // From 1798164001 on there are two events, that one and the next second's. A bare date means its
  // midnight in UTC: the 25th coincides with the first event and finds five, the 26th is later
  // than the last and finds none.
  for (const SinceCase c : {SinceCase{"0", 5}, SinceCase{"1798164001", 2}, SinceCase{"2026-12-26", 0},
                            SinceCase{"2026-12-25", 5}}) {
    // Parsing throws on text that isn't JSON, so the search without a match must still print a
    // valid document.
    const auto json =
        nlohmann::json::parse(Cli({"list-events", "--json", "--since", c.since, "--data", data}).out);
    EXPECT_EQ(json.size(), c.events) << c.since;
  }
  const auto all = nlohmann::json::parse(Cli({"list-events", "--json", "--data", data}).out);
  EXPECT_EQ(all[0]["name"], "Level_2");
  EXPECT_EQ(all[0]["receivedAt"], 1798156800);
  EXPECT_EQ(all[0]["iapType"], 1);

  // Level_2 comes before Level_10, so levels sort by number; as plain text Level_10 would be
  // first. The two wins at 00:00 and 02:00 merge into one line with count 2. Home was sent to
  // another address and isn't among the level events.
  EXPECT_EQ(Cli({"stats", "--data", data}).out,
            "level events:\n"
            "  Level_2  lose  1\n"
            "  Level_2  win  2\n"
            "  Level_10  lose  1\n"
            "campaigns:\n"
            "  camp1  displays 2  clicks 1\n"
            "  camp2  displays 1  clicks 0\n");
  const auto stats = nlohmann::json::parse(Cli({"stats", "--json", "--data", data}).out);
  EXPECT_EQ(stats["campaigns"][0], nlohmann::json::parse(R"({"campId":"camp1","displays":2,"clicks":1})"));
}

TEST(ServicesCli, BadOptionsStopWithExitCodeTwoAndALine) {
  TempFolder folder;
  const auto data = folder.Path().string();
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The expected lines may be cut short, since only their beginning after the program's name is
  // searched for. The port 70000 is a number but out of range, 80x is a number with a tail, and a
  // body limit of 10 is refused although it is whole. The --media row uses an option that exists,
  // only not for that command.
  const Case cases[] = {
      {{}, "no command given"},
      {{"launch"}, "unknown command launch"},
      {{"serve", "--port", "70000", "--data", data}, "--port wants a whole number from 0 to 65535"},
      {{"serve", "--port", "80x", "--data", data}, "--port wants a whole number"},
      {{"serve", "--port"}, "--port needs a value"},
      {{"serve", "--max-body", "10", "--data", data}, "--max-body wants a whole number"},
      {{"serve", "--frobnicate"}, "unknown option --frobnicate"},
      {{"serve", "--public-url", "ftp://host", "--data", data},
       "--public-url wants an http:// or https:// address"},
      {{"list-events", "--since", "yesterday", "--data", data}, "--since wants Unix seconds or a UTC time"},
      {{"list-events", "--media", data}, "--media does not apply to list-events"},
      {{"stats", "extra", "--data", data}, "stats takes no argument"},
      {{"add-campaign", "--data", data}, "add-campaign takes one argument"},
  };
  for (const Case& c : cases) {
    const CliResult run = Cli(c.args);
    EXPECT_EQ(run.code, 2) << c.line;
    EXPECT_NE(run.err.find("freezeline-services: " + c.line), std::string::npos) << run.err;
  }
  const CliResult help = Cli({"--help"});
  // Asking for help is a success, and its text goes to normal output instead of the error stream.
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: freezeline-services COMMAND"), std::string::npos);
}

TEST(ServicesCli, ABadCampaignFileIsRefusedWholeWithItsReason) {
  TempFolder folder;
  const auto data = (folder.Path() / "data").string();
  Write(folder.Path() / "icon.png", "icon bytes");
  // The link points to a real picture and is refused all the same. The pipe made next would block
  // a plain read until somebody writes to it, so the kind of file has to be checked before it is
  // opened.
  std::filesystem::create_symlink(folder.Path() / "icon.png", folder.Path() / "link.png");
  ::mkfifo((folder.Path() / "fifo.png").c_str(), 0600);
  // Everything up to the element list is valid, so each row that completes this text is refused
  // because of its elements.
  const std::string head = R"({"id":"c","targetUrl":"https://example.com","time":1,"arrImages":[)";
  struct Case {
    std::string json;
    std::string reason;
  };
  // The last row pairs a good element with one whose file is missing. It is the one that shows
  // whether a campaign is taken whole or not at all.
  const Case cases[] = {
      {"{", "the campaign file is not a JSON object"},
      {R"({"targetUrl":"https://example.com","arrImages":[]})", "missing \"id\""},
      {R"({"id":"c","targetUrl":"https://example.com","time":"1","arrImages":[]})",
       "\"time\" is not an integer"},
      {R"({"id":"c","targetUrl":"https://example.com","arrImages":[],"colour":1})", "unknown key \"colour\""},
      {R"({"id":"c","appId":"ABC","targetUrl":"https://example.com","arrImages":[]})", "\"appId\" is not 24"},
      {R"({"id":"c","os":[3],"targetUrl":"https://example.com","arrImages":[]})",
       "\"os\" is not a list of 1 and 2"},
      {head + R"({"type":"icon","name":"icon.png"}]})", "\"type\" is not a decimal code"},
      {head + R"({"type":"1","name":"../icon.png"}]})", "\"name\" is not a plain file name"},
      {head + R"({"type":"1","name":"a/icon.png"}]})", "\"name\" is not a plain file name"},
      {head + R"({"type":"1","name":"i.png","file":"../icon.png"}]})",
       "is not a plain file name in the media folder"},
      {head + R"({"type":"1","name":"missing.png"}]})", "missing.png is not a regular file"},
      {head + R"({"type":"1","name":"i.png","file":"link.png"}]})", "link.png is not a regular file"},
      {head + R"({"type":"1","name":"i.png","file":"fifo.png"}]})", "fifo.png is not a regular file"},
      {head + R"({"type":"1","name":"icon.png"},{"type":"1","name":"gone.png"}]})",
       "gone.png is not a regular file"},
  };
  for (const Case& c : cases) {
    Write(folder.Path() / "campaign.json", c.json);
    const CliResult run = Cli({"add-campaign", (folder.Path() / "campaign.json").string(), "--data", data});
    EXPECT_EQ(run.code, 1) << c.reason;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
  EXPECT_TRUE(server::ServicesStore(data).AllCampaigns().empty());
  // The last row's first element had a readable icon.png, so finding it here would mean that media
  // were saved before the whole campaign had been checked.
  EXPECT_FALSE(server::ServicesStore(data).FindMedium("icon.png"));
}

TEST(ServicesCli, ADamagedStoreIsReportedAndLeftAsItIs) {
  TempFolder folder;
  const std::string damaged = "this is not a database, it is half a save file";
  Write(folder.Path() / "freezeline-services.db", damaged);
  // Both commands only read, yet opening the store could already change the file. The bytes are
  // therefore compared after both have run.
  for (const char* command : {"stats", "list-events"}) {
    const CliResult run = Cli({command, "--data", folder.Path().string()});
    EXPECT_EQ(run.code, 1) << command;
    EXPECT_NE(run.err.find(std::string("freezeline-services: ") + command + " failed: "), std::string::npos)
        << run.err;
  }
  std::ifstream in(folder.Path() / "freezeline-services.db");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST(ServicesCli, AnOutsideAddressLetsACampaignCarryNamesTheGameMustRefuse) {
  TempFolder folder;
  const auto data = (folder.Path() / "data").string();
  // The raw string needs the delimiter j because the text contains a closing bracket followed by a
  // quote, after alert(1), which would end a plain raw string early.
  Write(folder.Path() / "campaign.json",
        R"j({"id":"c","targetUrl":"javascript:alert(1)","time":1,"arrImages":[
            {"type":"4","name":"../escape.png","url":"http://127.0.0.1:9/escape.png"}]})j");
  const CliResult run = Cli({"add-campaign", (folder.Path() / "campaign.json").string(), "--data", data});
  // The same kind of name is refused in the test of bad campaign files. Here the element brings
  // its own url, so no file is read for it and the name only causes a warning.
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find("warning: the game opens only http, https and market links"), std::string::npos);
  // Elements are counted from 1 in messages, so element 1 is arrImages[0].
  EXPECT_NE(run.err.find("warning: element 1: the game will refuse the name \"../escape.png\""),
            std::string::npos);
  const auto campaigns = server::ServicesStore(data).AllCampaigns();
  ASSERT_EQ(campaigns.size(), 1u);
  EXPECT_EQ(campaigns[0].arrImages[0].url, "http://127.0.0.1:9/escape.png");
}

}  // namespace
