// Language loading, the stored language choice and text lookup.
#include "presentation/localization_assistant.h"

#include <algorithm>

#include "framework/config.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "platform/xml.h"
#include "presentation/scene_config.h"

namespace chipfall {
namespace {

// Loads one language's phrases and answers lookups from them. Configure sets the supported
// languages and has to run before Start, which chooses from that list. Start and LearnLanguage
// both go through Load, which replaces the phrase map. Looking up an unknown key adds to that same
// map, so reading a text can change state until the next Load clears it.
constexpr const char* kLanguageKey = "Language";

}  // namespace

LocalizationAssistant::LocalizationAssistant() {
  name = "LocalizationAssistant";
}

LocalizationAssistant::~LocalizationAssistant() = default;

void LocalizationAssistant::Configure(Config& config) {
  if (!config.Has("languages")) return;
  std::string list;
  config.Value("languages", list);
  std::vector<std::string> read;
  size_t pos = 0;
  // For "English, German" the first pass ends at the comma and the second at the end of the text,
  // which moves pos past size() and stops the loop.
  while (pos <= list.size()) {
    size_t comma = list.find(',', pos);
    if (comma == std::string::npos) comma = list.size();
    std::string item = list.substr(pos, comma - pos);
    // For an item of spaces alone the search gives npos, so this erase empties it, and npos + 1
    // wraps to 0 in the next one.
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (!item.empty()) read.push_back(item);
    pos = comma + 1;
  }
  if (read.empty())
    config.Fail("languages: at least one language is needed");
  else
    languages = std::move(read);
}

std::vector<std::string> LocalizationAssistant::LoadScene(std::string_view resource) {
  return ConfigureFromSceneResource(resource, "LocalizationAssistant",
                                    [this](Config& c) { Configure(c); });
}

void LocalizationAssistant::Start() {
  std::optional<std::string> stored = Settings::main().Get(kLanguageKey);
  // Only a supported name reaches the resource path; anything else stored falls back.
  if (stored && std::find(languages.begin(), languages.end(), *stored) != languages.end()) {
    Load(*stored);
    return;
  }
  if (stored)
    Log::Warning("LocalizationAssistant: stored language \"" + *stored + "\" is not supported");
  // The fallback is loaded without being stored, so the player's setting changes only through
  // LearnLanguage in this class.
  if (!languages.empty()) Load(languages.front());
}

std::string LocalizationAssistant::operator[](std::string_view key) {
  auto it = phrases.find(std::string(key));
  if (it != phrases.end()) return it->second;
  return phrases.emplace(std::string(key), std::string(key)).first->second;
}

std::string LocalizationAssistant::Text(std::string_view key) {
  return main ? (*main)[key] : std::string(key);
}

void LocalizationAssistant::LearnLanguage(std::string_view lang) {
  Settings::main().Set(kLanguageKey, lang);
  // The choice is flushed before the texts load, so it does not depend on the language file being
  // found.
  Settings::main().Flush();
  Load(std::string(lang));
}

void LocalizationAssistant::Load(const std::string& lang) {
  language = lang;
  // The old phrases go before the file is looked up. If it is missing, empty or malformed, lookups
  // return their keys and not texts of the previous language.
  phrases.clear();
  auto file = Resources::Load("Languages/" + lang);
  if (!file || file->text.empty()) return;
  std::string error;
  if (!ParsePhrases(file->text, file->path, phrases, error)) Log::Error(error);
}

bool LocalizationAssistant::ParsePhrases(const std::string& text, const std::string& source,
                                         std::unordered_map<std::string, std::string>& out,
                                         std::string& error) {
  out.clear();
  try {
    auto doc = LoadSharedXmlText(text, source);
    ReadPhrases(*doc, out);
    return true;
  } catch (const XmlError& e) {
    error = e.what();
    out.clear();
    return false;
  }
}

void LocalizationAssistant::ReadPhrases(const XmlDocument& doc,
                                        std::unordered_map<std::string, std::string>& out) {
  pugi::xml_node root = doc.doc.document_element();
  for (pugi::xml_node p : root.children("phrase")) {
    // Attributes count by position, not by name: the first is the key and the second the text, so
    // swapping them in the document swaps their roles.
    pugi::xml_attribute key = p.first_attribute();
    pugi::xml_attribute value = key ? key.next_attribute() : pugi::xml_attribute();
    if (!key || !value) {
      Log::Warning(doc.Where(p) + ": a phrase needs a key and a text; skipped");
      continue;
    }
    if (out.count(key.value()))
      Log::Warning(doc.Where(p) + ": phrase \"" + key.value() +
                   "\" given twice; the later text is used");
    out[key.value()] = value.value();
  }
}

}  // namespace chipfall
