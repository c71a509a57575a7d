// A language file (the XML dictionary of one language) as any text.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "src/home/Language.h"
#include "src/home/LanguageFileError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  try {
    Language::ReadXML(xml);
  } catch (const LanguageFileError&) {
  }
  Language::Unload();
  return 0;
}
