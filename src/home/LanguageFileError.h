#pragma once

#include <stdexcept>
#include <string>

/// A language file that is missing or cannot be read as one: the message names the file and what
/// is wrong with it.
class LanguageFileError : public std::runtime_error {
public:
  explicit LanguageFileError(const std::string& message) : std::runtime_error(message) {}
};
