// Localised texts by key, loaded per language from the Languages/ resources.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/singleton.h"

namespace chipfall {

class Config;
struct XmlDocument;

/// The texts of the current language. The chosen language is kept in the settings store under
/// "Language"; at start the stored one is used when it is supported, else the first supported.
class LocalizationAssistant : public SingletonAssistant<LocalizationAssistant> {
 public:
  LocalizationAssistant();
  ~LocalizationAssistant() override;

  /// Languages the game ships, in menu order (resource names under Languages/).
  std::vector<std::string> languages{"English"};
  /// The language loaded now ("" before Start).
  std::string language;
  /// Key to text.
  std::unordered_map<std::string, std::string> phrases;

  /// Reads `languages` (a comma list).
  void Configure(Config& config);
  /// Reads the <LocalizationAssistant> element of a scene resource; returns the problems.
  std::vector<std::string> LoadScene(std::string_view resource = "pages");
  /// Loads the stored language when it is supported, else the first supported one.
  void Start();

  /// The text for `key`; a key without a phrase is entered with itself as its text.
  std::string operator[](std::string_view key);
  /// Stores the language's name under "Language" and loads its texts.
  void LearnLanguage(std::string_view language);

  /// The text for `key` from the current manager; the key itself when there is none.
  static std::string Text(std::string_view key);

  /// Reads a language document: every root child <phrase> gives a key (its first attribute's
  /// value) and a text (its second). Returns false, with the problem in `error` ("FILE:LINE:
  /// ..."), for a malformed document; `out` is then left empty.
  static bool ParsePhrases(const std::string& text, const std::string& source,
                           std::unordered_map<std::string, std::string>& out, std::string& error);

 private:
  void Load(const std::string& language);
  static void ReadPhrases(const XmlDocument& doc,
                          std::unordered_map<std::string, std::string>& out);
};

}  // namespace chipfall
