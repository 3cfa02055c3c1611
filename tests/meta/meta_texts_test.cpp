// Every text the shop, wheel and surprise show exists in every shipped language.
#include <gtest/gtest.h>

#include <set>

#include "framework/config.h"
#include "meta/pig_in_a_poke_rewarder.h"
#include "meta/zelbo_store.h"
#include "platform/resources.h"
#include "presentation/localization_assistant.h"
#include "presentation/scene_config.h"

namespace chipfall {
namespace {

// Gathers the text keys that the loaded shop tables, the surprise reward and the language list
// call for, then parses the file of each language and checks it in two ways. Each needed key must
// be present, and the whole key set must equal that of the first language, which also catches a
// key that no table here asks for.
TEST(MetaTexts, EveryLanguageHasTheKeysOfTheShippedTablesAndTheSameKeysAsTheOthers) {
  LocalizationAssistant probe;
  ASSERT_TRUE(probe.LoadScene("pages").empty());
  ASSERT_GE(probe.languages.size(), 2u);
  ZelboStore shop;
  ASSERT_TRUE(shop.LoadScene("meta").empty());
  std::set<std::string> needed;
  // Only entries marked localized add a key: a localized item with the id "box" would need
  // "item/box/name".
  for (const auto& g : shop.groups)
    if (g.localized) needed.insert("item/" + g.id + "/name");
  for (const auto& i : shop.items)
    if (i.localized) needed.insert("item/" + i.id + "/name");
  for (const std::string& k : PigInAPokeRewarder::RequriedLocalizationKeys()) needed.insert(k);
  needed.insert("store/watch");
  for (const std::string& language : probe.languages) needed.insert("language/" + language);

  // Empty until the first language has been parsed; its keys then serve as the measure for the
  // others.
  std::optional<std::set<std::string>> first;
  for (const std::string& language : probe.languages) {
    SCOPED_TRACE(language);
    auto file = Resources::Load("Languages/" + language);
    ASSERT_TRUE(file.has_value());
    std::unordered_map<std::string, std::string> phrases;
    std::string error;
    ASSERT_TRUE(LocalizationAssistant::ParsePhrases(file->text, file->path, phrases, error))
        << error;
    std::set<std::string> keys;
    for (auto& [k, v] : phrases) keys.insert(k);
    for (const std::string& k : needed) EXPECT_TRUE(keys.count(k)) << "no text for " << k;
    if (!first)
      first = keys;
    else
      EXPECT_EQ(keys, *first) << "the languages have different keys";
  }
}

}  // namespace
}  // namespace chipfall
