#pragma once

#include <string_view>

/// The languages the labels can be shown in.
enum class Languages { vn = 0, en = 1 };

/// The enumeration name of a language ("vn", "en"), as its file is named.
constexpr std::string_view LanguageName(Languages language) {
  return language == Languages::vn ? "vn" : "en";
}
