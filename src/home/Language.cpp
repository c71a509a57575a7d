/*
 * Turns a language file's XML into a dictionary of texts by key and pushes it onto the registered
 * labels. The raw text of both files is read once and kept; a change of language parses one of
 * them, swaps the dictionary and then calls SetText on the live labels, which come back through
 * GetKey for their texts. The state is static, so one dictionary and one label list serve every
 * caller. A LanguageFileError leaves before the dictionary or a label has changed.
 */
#include "src/home/Language.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/platform/TextAssets.h"
#include "src/home/LabelLanguages.h"
#include "src/home/LanguageFileError.h"
#include "src/home/WhiteSpace.h"

namespace {

constexpr Languages kAllLanguages[] = {Languages::vn, Languages::en};

// Everything inside an element, as the text nodes read in document order. The walk follows the
// tree's own links rather than recursing, so no nesting depth can exhaust the stack.
void AppendInnerText(const pugi::xml_node& top, std::string& out) {
  // The walk goes down into children first, then along siblings, climbing until a parent has a
  // next sibling or top is reached. A text "a", an element holding "c" and a text "d" give "acd".
  pugi::xml_node node = top.first_child();
  while (node && node != top) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != top && !node.next_sibling()) node = node.parent();
    if (node != top) node = node.next_sibling();
  }
}

// The parser turns every line break into a line feed, so one line feed stands for the CR LF pair
// (or the lone LF, or CR) that ended the text.
void DropTrailingLineBreak(std::string& value) {
  if (!value.empty() && value.back() == '\n') value.pop_back();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement is not scanned again. An empty
  // from would match at every position, so callers must pass some text.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string Language::AssetName(Languages language) {
  return "Languages/" + std::string(LanguageName(language));
}

std::string Language::LoadAsset(Languages language, const engine::TextAssets& assets) {
  std::optional<std::string> text = assets.Load(AssetName(language));
  if (!text) throw LanguageFileError("Language file \"" + AssetName(language) + "\" is missing");
  return std::move(*text);
}

void Language::Initialize(const engine::TextAssets& assets) {
  if (languageResource.size() == std::size(kAllLanguages)) return;
  // Both texts are gathered in a local map first: if the second file is missing, the throw leaves
  // languageResource as it was and the next call reads both again.
  std::map<Languages, std::string> loaded;
  for (Languages language : kAllLanguages) loaded[language] = LoadAsset(language, assets);
  languageResource = std::move(loaded);
}

void Language::LoadLanguageFile(Languages languageType, const engine::TextAssets& assets) {
  // Stays outside the try because its error already names the file; ReadXML sees only the text, so
  // the catch adds the name for it.
  Initialize(assets);
  try {
    dict = ReadXML(languageResource.at(languageType));
  } catch (const LanguageFileError& e) {
    throw LanguageFileError("Language file \"" + AssetName(languageType) + "\": " + e.what());
  }
}

void Language::ChangeLanguage(Languages lang, const engine::TextAssets& assets) {
  LoadLanguageFile(lang, assets);
  for (LabelLanguages* label : RegisteredLabels()) label->SetText();
}

Language::Dictionary Language::ReadXML(const std::string& xml) {
  auto document = std::make_shared<pugi::xml_document>();
  xmlDocument = document;
  // parse_default alone would drop the XML declaration. With parse_declaration it stays as the
  // first node, and the root is looked up below as the node after it.
  const pugi::xml_parse_result parsed = document->load_buffer(
      xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  if (!parsed)
    throw LanguageFileError(std::string("not well-formed XML (") + parsed.description() + " at byte " +
                            std::to_string(parsed.offset) + ")");

  Dictionary entries;
  const pugi::xml_node first = document->first_child();
  if (!first) return entries;
  const pugi::xml_node root = first.next_sibling();
  if (!root) throw LanguageFileError("no XML declaration before the root element");
  int position = 0;
  for (const pugi::xml_node& item : root.children("item")) {
    ++position;
    const pugi::xml_attribute key = item.attribute("key");
    if (!key) throw LanguageFileError("item " + std::to_string(position) + " has no \"key\" attribute");
    std::string value;
    AppendInnerText(item, value);
    DropTrailingLineBreak(value);
    entries[key.value()] = std::move(value);
  }
  return entries;
}

std::string Language::GetKey(const std::string& key) {
  if (!dict) return key;
  const auto it = dict->find(key);
  if (it == dict->end()) return key;
  // Edits a copy, so the dictionary keeps the stored text. The parser has already decoded entities
  // once, so "&lt;" survives to this point only where the file escaped its ampersand or used
  // CDATA.
  std::string text = it->second;
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, "&lt;", "<");
  ReplaceAll(text, "&gt;", ">");
  return WhiteSpace::Trim(text);
}

void Language::AddLableLanguage(LabelLanguages* lang) {
  if (!lang) return;
  std::erase_if(ListLableLanguage, [](const engine::Ref<LabelLanguages>& r) { return !r; });
  const bool known = std::any_of(ListLableLanguage.begin(), ListLableLanguage.end(),
                                 [lang](const engine::Ref<LabelLanguages>& r) { return r.Get() == lang; });
  // A label listed twice would be re-labelled twice on each change of language.
  if (!known) ListLableLanguage.emplace_back(lang);
}

void Language::RemoveLaleLanguage(LabelLanguages* lang) {
  std::erase_if(ListLableLanguage,
                [lang](const engine::Ref<LabelLanguages>& r) { return !r || r.Get() == lang; });
}

std::vector<LabelLanguages*> Language::RegisteredLabels() {
  std::vector<LabelLanguages*> live;
  for (const auto& r : ListLableLanguage)
    if (LabelLanguages* label = r.Get()) live.push_back(label);
  return live;
}

void Language::Unload() {
  languageResource.clear();
  dict.reset();
  xmlDocument.reset();
}
