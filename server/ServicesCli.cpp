/*
 * Runs one command of the services program, from its arguments to an exit status. Run lets Parse
 * check the whole command line against the Commands table, then calls one function per command.
 * Each of them opens its own ServicesStore on the folder DataDir picks and prints its result;
 * Serve also blocks until a stop signal arrives. Errors travel as exceptions to Run, which returns
 * 2 for a UsageError and 1 for any other std::exception.
 */
#include "server/ServicesCli.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "server/CampaignFile.h"
#include "server/ServerLog.h"
#include "server/ServicesServer.h"
#include "server/ServicesStore.h"

namespace server {
namespace {

// A mistake in the command line itself; Run catches it ahead of other exceptions to return 2 and
// point to --help.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// The options of one command line, checked against what that command takes.
struct CommandLine {
  std::string command;
  std::vector<std::string> positional;
  // Keyed by the option with its dashes, so lookups use "--data", not "data". A repeated option
  // keeps its last value.
  std::map<std::string, std::string> values;
  std::set<std::string> flags;

  std::optional<std::string> Value(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }
};

// What one command accepts; Parse refuses whatever is not listed here.
struct CommandShape {
  std::size_t positional;  ///< how many plain arguments it takes
  std::set<std::string> values;
  std::set<std::string> flags;
};

// An option that takes a value must be listed in takesValue in Parse as well, or it is refused as
// unknown before this table is read.
const std::map<std::string, CommandShape>& Commands() {
  static const std::map<std::string, CommandShape> commands = {
      {"serve", {0, {"--data", "--port", "--bind", "--max-body", "--public-url"}, {}}},
      {"add-campaign", {1, {"--data", "--media"}, {}}},
      {"remove-campaign", {1, {"--data"}, {}}},
      {"list-campaigns", {0, {"--data"}, {"--json"}}},
      {"list-events", {0, {"--data", "--since"}, {"--json"}}},
      {"list-reports", {0, {"--data"}, {"--json"}}},
      {"stats", {0, {"--data"}, {"--json"}}},
  };
  return commands;
}

// Sorts the arguments in one pass, then checks them against the command's shape. The check has to
// wait because options may come before the command, as in "--json stats".
CommandLine Parse(const std::vector<std::string>& args) {
  static const std::set<std::string> takesValue = {"--data",       "--port",  "--bind", "--max-body",
                                                   "--public-url", "--media", "--since"};
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.flags.insert("--help");
    } else if (takesValue.count(arg)) {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      line.values[arg] = args[++i];
    } else if (arg == "--json") {
      line.flags.insert(arg);
    } else if (arg.rfind("-", 0) == 0) {
      throw UsageError("unknown option " + arg);
    } else if (line.command.empty()) {
      line.command = arg;
    } else {
      line.positional.push_back(arg);
    }
  }
  // Help skips the checks below, so it works without a command or beside a wrong one; an unknown
  // option has already thrown by now.
  if (line.flags.count("--help")) return line;
  if (line.command.empty()) throw UsageError("no command given");
  const auto shape = Commands().find(line.command);
  if (shape == Commands().end()) throw UsageError("unknown command " + line.command);
  for (const auto& [name, value] : line.values) {
    if (!shape->second.values.count(name)) throw UsageError(name + " does not apply to " + line.command);
  }
  for (const std::string& flag : line.flags) {
    if (!shape->second.flags.count(flag)) throw UsageError(flag + " does not apply to " + line.command);
  }
  if (line.positional.size() != shape->second.positional) {
    throw UsageError(line.command +
                     (shape->second.positional ? " takes one argument" : " takes no argument"));
  }
  return line;
}

// Accepts the text only if stoll used all of it: "80x" stops after 2 of 3 characters and is
// refused. Both bounds are inclusive.
long long Number(const std::string& text, const std::string& option, long long low, long long high) {
  std::size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    // Reached when there is no number or one too large for long long; 0 then differs from the
    // length of any non-empty text, and the empty text has its own test below.
    used = 0;
  }
  if (used != text.size() || text.empty() || value < low || value > high) {
    throw UsageError(option + " wants a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high));
  }
  return value;
}

/// --since: Unix seconds, or a UTC date "2026-12-25" or date and time "2026-12-25T13:00:00Z".
std::int64_t ParseSince(const std::string& text) {
  // All-digit text is taken as seconds before any date format is tried, so "2026" means 2026
  // seconds, not a year.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    return Number(text, "--since", 0, 253402300799);
  }
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
  if (in.fail()) {
    // The failed read left the error state set and perhaps some fields filled, so stream and tm
    // are reset before the shorter format is tried. The zeroed tm makes a date alone mean
    // midnight.
    in.clear();
    in.str(text);
    tm = {};
    in >> std::get_time(&tm, "%Y-%m-%d");
  }
  if (in.fail()) throw UsageError("--since wants Unix seconds or a UTC time such as 2026-12-25T13:00:00Z");
  std::string rest;
  in >> rest;
  // Only a final Z may follow the time, so an offset such as "+02:00" is refused.
  if (!rest.empty() && rest != "Z")
    throw UsageError("--since wants Unix seconds or a UTC time such as 2026-12-25T13:00:00Z");
  // timegm reads the fields as UTC, where mktime would apply the local time zone;
  // 2026-12-25T13:00:00Z gives 1798203600.
  return static_cast<std::int64_t>(timegm(&tm));
}

std::string UtcText(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&time, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The first source that is set wins: --data as given, then XDG_DATA_HOME, then HOME, the last two
// with a subfolder added. An environment variable set to an empty string counts as unset.
std::filesystem::path DataDir(const CommandLine& line) {
  if (const auto dir = line.Value("--data")) return *dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "freezeline-services";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local/share/freezeline-services";
  }
  throw UsageError("no --data folder given and no home folder to default to");
}

std::string OsText(int mask) { return mask == kOsAll ? "1,2" : mask == kOsAndroid ? "1" : "2"; }

// Runs the HTTP server in the foreground and returns only after SIGINT or SIGTERM, or by an
// exception if starting fails. All options but --data are checked before the signal mask changes.
int Serve(const CommandLine& line, std::ostream& out) {
  ServerOptions options;
  options.port = 8090;
  if (const auto bind = line.Value("--bind")) options.bind = *bind;
  if (const auto port = line.Value("--port"))
    options.port = static_cast<int>(Number(*port, "--port", 0, 65535));
  if (const auto limit = line.Value("--max-body")) {
    options.maxBodyBytes = static_cast<std::size_t>(Number(*limit, "--max-body", 1024, 64ll * 1024 * 1024));
  }
  if (const auto base = line.Value("--public-url")) {
    if (base->rfind("http://", 0) != 0 && base->rfind("https://", 0) != 0) {
      throw UsageError("--public-url wants an http:// or https:// address");
    }
    options.publicBase = *base;
  }

  // The request threads inherit this mask, so only the wait below sees the stop signals.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigset_t before;
  // A signal that arrives during start-up stays pending and is picked up by sigwait, so it is not
  // lost.
  pthread_sigmask(SIG_BLOCK, &stopSignals, &before);

  ServerLog log;
  std::unique_ptr<ServicesStore> store;
  std::unique_ptr<ServicesServer> http;
  try {
    store = std::make_unique<ServicesStore>(DataDir(line));
    http = std::make_unique<ServicesServer>(*store, log, options);
    http->Start();
  } catch (...) {
    // The caller gets its own signal mask back; otherwise Ctrl-C would stay blocked after the
    // failure.
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  // Printed only after Start, when ListenUrl can name the port picked for --port 0; endl flushes
  // it for a program reading the output through a pipe.
  out << "listening on " << http->ListenUrl() << std::endl;
  int signal = 0;
  sigwait(&stopSignals, &signal);
  http->Stop();
  log.Info("stopped");
  return 0;
}

int AddCampaign(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::filesystem::path file = line.positional[0];
  const std::filesystem::path media = line.Value("--media").value_or(file.parent_path().string());
  // A bare "camp.json" has an empty parent path, so "." stands in for the current folder.
  const CampaignFile loaded = CampaignFile::Load(file, media.empty() ? "." : media);
  for (const std::string& warning : loaded.warnings)
    err << "freezeline-services: warning: " << warning << "\n";
  // The store is opened after the campaign and its media have loaded, so a faulty file stops the
  // command before storage is touched.
  ServicesStore store(DataDir(line));
  store.AddCampaign(loaded.campaign, loaded.media);
  out << "added campaign " << loaded.campaign.id << ": " << loaded.campaign.arrImages.size() << " elements, "
      << loaded.media.size() << " media\n";
  return 0;
}

int RemoveCampaign(const CommandLine& line, std::ostream& out, std::ostream& err) {
  ServicesStore store(DataDir(line));
  if (!store.RemoveCampaign(line.positional[0])) {
    err << "freezeline-services: no campaign " << line.positional[0] << "\n";
    return 1;
  }
  out << "removed campaign " << line.positional[0] << "\n";
  return 0;
}

int ListCampaigns(const CommandLine& line, std::ostream& out) {
  ServicesStore store(DataDir(line));
  const auto campaigns = store.AllCampaigns();
  if (line.flags.count("--json")) {
    // ordered_json keeps keys in insertion order, where plain json would sort them by name.
    // Starting from array() makes an empty result print as [] rather than null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Campaign& c : campaigns) {
      nlohmann::ordered_json item;
      item["id"] = c.id;
      item["appId"] = c.appId;
      item["os"] = OsText(c.osMask);
      item["time"] = c.time;
      item["elements"] = c.arrImages.size();
      list.push_back(std::move(item));
    }
    out << list.dump(2) << "\n";
    return 0;
  }
  for (const Campaign& c : campaigns) {
    out << c.id << "  os " << OsText(c.osMask) << "  time " << c.time << "  " << c.arrImages.size()
        << " elements  " << (c.appId.empty() ? "every app" : "one app") << "\n";
  }
  return 0;
}

int ListEvents(const CommandLine& line, std::ostream& out) {
  // Parsed before the store is opened, so a malformed time ends as a usage error first; without
  // --since the bound is 0.
  const std::int64_t since = line.Value("--since") ? ParseSince(*line.Value("--since")) : 0;
  ServicesStore store(DataDir(line));
  const auto events = store.PlayerEvents(since);
  if (line.flags.count("--json")) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlayerEvent& e : events) {
      nlohmann::ordered_json item;
      item["id"] = e.id;
      item["receivedAt"] = e.receivedAt;
      item["path"] = e.path;
      item["name"] = e.name;
      item["value"] = e.value;
      item["appId"] = e.appId;
      item["deviceId"] = e.deviceId;
      item["version"] = e.version;
      item["os"] = e.os;
      item["deviceName"] = e.deviceName;
      item["facebookId"] = e.facebookId;
      item["firebaseId"] = e.firebaseId;
      item["iapType"] = e.iapType;
      item["body"] = e.body;
      list.push_back(std::move(item));
    }
    out << list.dump(2) << "\n";
    return 0;
  }
  // The short form leaves out the body, iapType and the app, device, Facebook and Firebase ids;
  // --json prints them.
  for (const PlayerEvent& e : events) {
    out << e.id << "  " << UtcText(e.receivedAt) << "  " << e.path << "  " << e.name << "  " << e.value
        << "  os " << e.os << "  version " << e.version << "  " << e.deviceName << "\n";
  }
  return 0;
}

int ListReports(const CommandLine& line, std::ostream& out) {
  ServicesStore store(DataDir(line));
  const auto reports = store.StatusReports();
  if (line.flags.count("--json")) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StatusReport& r : reports) {
      nlohmann::ordered_json item;
      item["receivedAt"] = r.receivedAt;
      item["appId"] = r.appId;
      item["deviceId"] = r.deviceId;
      item["campId"] = r.campId;
      item["os"] = r.os;
      item["act"] = r.act;
      item["type"] = r.type;
      item["body"] = r.body;
      list.push_back(std::move(item));
    }
    out << list.dump(2) << "\n";
    return 0;
  }
  for (const StatusReport& r : reports) {
    out << UtcText(r.receivedAt) << "  " << r.campId << "  " << (r.act == 1 ? "display" : "click")
        << "  type " << r.type << "  os " << r.os << "\n";
  }
  return 0;
}

int Stats(const CommandLine& line, std::ostream& out) {
  ServicesStore store(DataDir(line));
  const ServicesStats stats = store.Stats();
  if (line.flags.count("--json")) {
    nlohmann::ordered_json json;
    json["levels"] = nlohmann::ordered_json::array();
    for (const auto& level : stats.levels) {
      // The library turns a braced list of string-first pairs into an object, so each push adds
      // one record with name, value and count.
      json["levels"].push_back({{"name", level.name}, {"value", level.value}, {"count", level.count}});
    }
    json["campaigns"] = nlohmann::ordered_json::array();
    for (const auto& c : stats.campaigns) {
      json["campaigns"].push_back({{"campId", c.campId}, {"displays", c.displays}, {"clicks", c.clicks}});
    }
    out << json.dump(2) << "\n";
    return 0;
  }
  out << "level events:\n";
  if (stats.levels.empty()) out << "  none\n";
  for (const auto& level : stats.levels)
    out << "  " << level.name << "  " << level.value << "  " << level.count << "\n";
  out << "campaigns:\n";
  if (stats.campaigns.empty()) out << "  none\n";
  for (const auto& c : stats.campaigns) {
    out << "  " << c.campId << "  displays " << c.displays << "  clicks " << c.clicks << "\n";
  }
  return 0;
}

}  // namespace

int ServicesCli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Declared outside the try so that the handler below can name the command.
  CommandLine line;
  try {
    line = Parse(args);
    if (line.flags.count("--help")) {
      out << Usage();
      return 0;
    }
    if (line.command == "serve") return Serve(line, out);
    if (line.command == "add-campaign") return AddCampaign(line, out, err);
    if (line.command == "remove-campaign") return RemoveCampaign(line, out, err);
    if (line.command == "list-campaigns") return ListCampaigns(line, out);
    if (line.command == "list-events") return ListEvents(line, out);
    if (line.command == "list-reports") return ListReports(line, out);
    // Parse has refused names missing from the table, so only "stats" remains. A command added to
    // Commands needs its own branch above, or it would run Stats.
    return Stats(line, out);
  } catch (const UsageError& e) {
    err << "freezeline-services: " << e.what() << " (see --help)\n";
    return 2;
  } catch (const std::exception& e) {
    err << "freezeline-services: " << line.command << " failed: " << e.what() << "\n";
    return 1;
  }
}

// The default port 8090 is repeated from Serve, so both must change together.
std::string ServicesCli::Usage() {
  return "usage: freezeline-services COMMAND [options]\n"
         "\n"
         "The maker's campaign service and player event API, run locally for the game.\n"
         "\n"
         "commands:\n"
         "  serve [--port P] [--bind ADDR] [--max-body BYTES] [--public-url URL]\n"
         "        serve until stopped (Ctrl-C); port 8090 unless told, 0 picks a free port; prints\n"
         "        \"listening on http://127.0.0.1:PORT\"; binds to 127.0.0.1 unless --bind says otherwise\n"
         "  add-campaign FILE.json [--media DIR]\n"
         "        add a campaign, or replace the one with the same id, reading its media from DIR\n"
         "        (default: the campaign file's folder)\n"
         "  remove-campaign ID       remove a campaign\n"
         "  list-campaigns [--json]  the campaigns held\n"
         "  list-events [--since T] [--json]\n"
         "        player events, oldest first; T is Unix seconds or a UTC time (2026-12-25T13:00:00Z)\n"
         "  list-reports [--json]    campaign display and click reports\n"
         "  stats [--json]           level events per level and outcome; displays and clicks per campaign\n"
         "\n"
         "every command takes --data DIR, the folder of the storage file\n"
         "(default: $XDG_DATA_HOME/freezeline-services)\n";
}

}  // namespace server
