/*
 * Settles on one normalised path for the data folder and makes sure a directory exists there. The
 * constructor picks the override or SDL's path, tidies it into path_ and only then creates it. A
 * failure to get the default path or to create the folder is logged and thrown, so no object
 * exists without its folder having been found or made.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

DataFolder::DataFolder(Log& log, const std::filesystem::path& overridePath)
    : path_(Tidy(overridePath.empty() ? DefaultPath(log) : overridePath)) {
  Create(log);
}

std::filesystem::path DataFolder::DefaultPath(Log& log) {
  char* raw = SDL_GetPrefPath(kOrganisation, kApplication);
  if (raw == nullptr) {
    const std::string message = std::string("DataFolder: no preference path: ") + SDL_GetError();
    log.Error(message);
    throw std::runtime_error(message);
  }
  std::filesystem::path path(raw);
  // SDL allocated the string, so SDL frees it, once the path holds its own copy.
  SDL_free(raw);
  return path;
}

std::filesystem::path DataFolder::Tidy(const std::filesystem::path& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  auto tidy = (ec ? path : absolute).lexically_normal();
  // SDL hands back the folder with a trailing separator; keep one spelling of the folder.
  if (!tidy.has_filename() && tidy.has_parent_path() && tidy != tidy.root_path()) tidy = tidy.parent_path();
  return tidy;
}

void DataFolder::Create(Log& log) const {
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  // create_directories also returns false when the folder already exists, so its result is ignored
  // in favour of the error code and this check.
  if (!ec && std::filesystem::is_directory(path_, ec)) return;
  const std::string reason = ec ? ec.message() : "not a folder";
  const std::string message = "DataFolder: cannot use " + path_.string() + ": " + reason;
  log.Error(message);
  throw std::runtime_error(message);
}

}  // namespace engine
