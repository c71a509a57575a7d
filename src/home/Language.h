#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "src/home/Languages.h"

namespace engine {
class TextAssets;
}
namespace pugi {
class xml_document;
}

class LabelLanguages;

/// The labels' dictionaries. The raw text of both language files is read on first use, from the
/// text assets "Languages/vn" and "Languages/en"; ChangeLanguage parses one of them into the
/// current dictionary and re-labels every registered label. Until a language is loaded there is no
/// dictionary and every label shows its own key: the game never changes the language, so the keys
/// are the texts players see.
///
/// A language file is XML: a declaration, then a root element (whatever its name) whose children
/// named "item" each hold one entry: the attribute "key" and, as the text, everything inside the
/// element. A trailing line break of a text is dropped; a key given again replaces the earlier text.
///
/// A missing or malformed file throws LanguageFileError naming the file: the first use fails when
/// either file is missing, and ChangeLanguage fails before any label changes, leaving the current
/// dictionary as it was.
class Language {
public:
  using Dictionary = std::map<std::string, std::string>;

  Language() = delete;

  /// The first use: reads both language files, once. Throws LanguageFileError, with nothing kept,
  /// when either is missing; later calls try again.
  static void Initialize(const engine::TextAssets& assets);
  /// Loads a language and re-labels every registered label, in registration order.
  static void ChangeLanguage(Languages lang, const engine::TextAssets& assets);
  /// Makes dict the dictionary of a language, reading its file first when it was never read.
  static void LoadLanguageFile(Languages languageType, const engine::TextAssets& assets);
  /// Parses a language file's text into a new dictionary (the document is kept in xmlDocument).
  /// Throws LanguageFileError for text that is not well-formed XML, has no declaration before its
  /// root, or holds an item without a key.
  static Dictionary ReadXML(const std::string& xml);
  /// The text for a key: the key itself when no dictionary is loaded or the key is not in it;
  /// otherwise the stored text with each backslash-n turned into a line break and "&lt;", "&gt;"
  /// into "<", ">", trimmed of white space.
  static std::string GetKey(const std::string& key);
  /// Registers a label (once).
  static void AddLableLanguage(LabelLanguages* lang);
  /// Unregisters a label.
  static void RemoveLaleLanguage(LabelLanguages* lang);
  /// The current dictionary; empty until a language is loaded.
  static const std::optional<Dictionary>& GetLanguageDictionary() { return dict; }
  /// The registered labels that are still alive, in registration order.
  static std::vector<LabelLanguages*> RegisteredLabels();
  /// Forgets the files, the dictionary and the document, as before the first use (the registered
  /// labels stay); for tools and tests that start over.
  static void Unload();

  /// The text asset of a language file ("Languages/vn").
  static std::string AssetName(Languages language);

private:
  static std::string LoadAsset(Languages language, const engine::TextAssets& assets);

  inline static std::map<Languages, std::string> languageResource;  ///< raw text of each file
  inline static std::optional<Dictionary> dict;                     ///< the current language's entries
  inline static std::shared_ptr<pugi::xml_document> xmlDocument;    ///< the last file parsed
  inline static std::vector<engine::Ref<LabelLanguages>> ListLableLanguage;  ///< live labels, in order
};
