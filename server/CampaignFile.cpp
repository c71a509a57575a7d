/*
 * Builds a Campaign and its media bytes from JSON text, throwing CampaignFileError at the first
 * thing that is wrong. Load reads the file and hands its text to Parse, which checks the top-level
 * keys first and then each element in list order. An element without an outside url has its medium
 * read from the media folder at once, so a returned CampaignFile needs no further disk access.
 * Links and names that the game would refuse, but that do not stop the loading, are collected as
 * warnings instead.
 */
#include "server/CampaignFile.h"

#include <cctype>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/ServicesProtocol.h"

namespace server {
namespace {

using nlohmann::json;

// Absent optional keys and present empty strings both give "", so callers cannot tell them apart.
// `required` demands only that the key exists; the size limit counts bytes, not characters.
std::string Text(const json& object, const char* key, const std::string& where, bool required) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) throw CampaignFileError(where + ": missing \"" + key + "\"");
    return "";
  }
  if (!found->is_string()) throw CampaignFileError(where + ": \"" + key + "\" is not a string");
  std::string text = found->get<std::string>();
  if (text.size() > 2048) throw CampaignFileError(where + ": \"" + key + "\" is too long");
  return text;
}

// A misspelt key such as "targetURL" stops the load here instead of passing as a silently missing
// optional value.
void RequireOnly(const json& object, std::initializer_list<const char*> keys, const std::string& where) {
  if (const auto key = ServicesProtocol::UnknownKey(object, keys)) {
    throw CampaignFileError(where + ": unknown key \"" + *key + "\"");
  }
}

// Each entry sets one bit, so [1, 2] gives 1 | 2 = 3, the same as leaving the key out, and a
// repeated entry changes nothing. An empty list is refused, so the mask is never 0.
int ReadOsMask(const json& object) {
  const auto found = object.find("os");
  if (found == object.end()) return kOsAll;
  if (!found->is_array() || found->empty()) throw CampaignFileError("\"os\" is not a list of 1 and 2");
  int mask = 0;
  for (const json& os : *found) {
    if (os == 1) {
      mask |= kOsAndroid;
    } else if (os == 2) {
      mask |= kOsOther;
    } else {
      throw CampaignFileError("\"os\" is not a list of 1 and 2");
    }
  }
  return mask;
}

std::string ContentType(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".mp4" || ext == ".m4v") return "video/mp4";
  if (ext == ".webm") return "video/webm";
  return "application/octet-stream";
}

Medium ReadMedium(const std::filesystem::path& mediaDir, const std::string& fileName,
                  const std::string& name) {
  // This runs before the join, because an absolute path on the right of / would replace mediaDir
  // altogether.
  if (!ServicesProtocol::IsPlainFileName(fileName)) {
    throw CampaignFileError("\"" + fileName + "\" is not a plain file name in the media folder");
  }
  const std::filesystem::path path = mediaDir / fileName;
  std::error_code ec;
  // symlink_status does not follow links, so a symbolic link is refused even when it points to a
  // regular file.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    throw CampaignFileError(path.string() + " is not a regular file");
  }
  // On failure file_size returns the largest uintmax_t and sets ec, so either test refuses the
  // file. Exactly 64 * 1024 * 1024 = 67108864 bytes still passes.
  if (std::filesystem::file_size(path, ec) > CampaignFile::kMaxMediumBytes || ec) {
    throw CampaignFileError(path.string() + " is larger than 64 MiB");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof()) throw CampaignFileError("cannot read " + path.string());
  return {name, ContentType(path), bytes.str()};
}

// The code stays text, so "007" is accepted and kept as written, while "1000" has too many digits.
bool IsTypeCode(const std::string& type) {
  if (type.empty() || type.size() > 3) return false;
  for (const char c : type) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsStoreLink(const std::string& link) {
  return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0 || link.rfind("market://", 0) == 0;
}

}  // namespace

CampaignFile CampaignFile::Load(const std::filesystem::path& file, const std::filesystem::path& mediaDir) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
    throw CampaignFileError(file.string() + " is not a regular file");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) throw CampaignFileError("cannot read " + file.string());
  return Parse(text.str(), mediaDir);
}

CampaignFile CampaignFile::Parse(const std::string& text, const std::filesystem::path& mediaDir) {
  // With false as the last argument a syntax error yields a discarded value instead of the
  // library's own exception, so it can be reported as a CampaignFileError.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    throw CampaignFileError("the campaign file is not a JSON object");
  RequireOnly(root, {"appId", "os", "id", "pknId", "targetUrl", "time", "arrImages"}, "campaign");

  CampaignFile out;
  Campaign& campaign = out.campaign;
  campaign.appId = Text(root, "appId", "campaign", false);
  if (!campaign.appId.empty() && !ServicesProtocol::IsAppId(campaign.appId)) {
    throw CampaignFileError("\"appId\" is not 24 lowercase hexadecimal digits");
  }
  campaign.osMask = ReadOsMask(root);
  campaign.id = Text(root, "id", "campaign", true);
  if (campaign.id.empty() || campaign.id.size() > 128)
    throw CampaignFileError("\"id\" must be 1 to 128 characters");
  campaign.pknId = Text(root, "pknId", "campaign", false);
  campaign.targetUrl = Text(root, "targetUrl", "campaign", true);
  if (!IsStoreLink(campaign.targetUrl))
    out.warnings.push_back("the game opens only http, https and market links");
  const auto time = root.find("time");
  if (time == root.end()) {
    // Without a stamp, adding the same file later gives a new time, which makes the game download
    // the campaign again.
    campaign.time = static_cast<std::int64_t>(std::time(nullptr));
  } else if (time->is_number_integer()) {
    campaign.time = time->get<std::int64_t>();
  } else {
    throw CampaignFileError("\"time\" is not an integer");
  }

  // An empty list is valid and gives a campaign without elements.
  const auto images = root.find("arrImages");
  if (images == root.end() || !images->is_array()) throw CampaignFileError("\"arrImages\" is not a list");
  for (std::size_t i = 0; i < images->size(); ++i) {
    const json& item = (*images)[i];
    const std::string where = "element " + std::to_string(i + 1);
    if (!item.is_object()) throw CampaignFileError(where + " is not an object");
    RequireOnly(item, {"type", "name", "file", "url", "targetUrl", "id"}, where);
    CampaignElement element;
    element.type = Text(item, "type", where, true);
    if (!IsTypeCode(element.type)) throw CampaignFileError(where + ": \"type\" is not a decimal code");
    element.name = Text(item, "name", where, true);
    element.url = Text(item, "url", where, false);
    element.targetUrl = Text(item, "targetUrl", where, false);
    element.id = Text(item, "id", where, false);
    if (element.url.empty()) {
      if (!ServicesProtocol::IsPlainFileName(element.name)) {
        throw CampaignFileError(where + ": \"name\" is not a plain file name");
      }
      // value() below throws the library's own type error on a non-string, so the type is checked
      // first.
      if (item.contains("file") && !item["file"].is_string())
        throw CampaignFileError(where + ": \"file\" is not a string");
      const std::string file = item.value("file", element.name);
      out.media.push_back(ReadMedium(mediaDir, file, element.name));
    } else if (!ServicesProtocol::IsPlainFileName(element.name)) {
      // Served from elsewhere, so the server never touches a file of this name; the game must
      // refuse it, which is what such a campaign is for.
      out.warnings.push_back(where + ": the game will refuse the name \"" + element.name + "\"");
    }
    campaign.arrImages.push_back(std::move(element));
  }
  return out;
}

}  // namespace server
