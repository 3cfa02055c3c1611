// Shared set-up of the wheel, shop and surprise tests: the profile fixture with a store that
// counts profile writes, a page manager, and managers configured from a scene text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config.h"
#include "platform/platform_random.h"
#include "platform/xml.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "profile/profile_fixture.h"

namespace chipfall::test {

/// A memory store that counts the writes of the stored profile.
class CountingStore : public MemorySettingsStore {
 public:
  void Set(std::string_view key, std::string_view value) override {
    if (key == UserUtils::userSaveKey) ++profileWrites;
    MemorySettingsStore::Set(key, value);
  }
  int profileWrites = 0;
};

/// Reads `element` of a <scene> text through `configure`; returns the problems.
inline std::vector<std::string> ConfigureFromText(const std::string& text,
                                                  const std::string& element,
                                                  const std::function<void(Config&)>& configure) {
  XmlDocument doc = LoadXmlText(text, "meta.xml");
  return ConfigureFromScene(doc, element, configure);
}

class MetaTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    auto s = std::make_unique<CountingStore>();
    counting = s.get();
    Settings::SetMain(std::move(s));
    PlatformRandom::Seed(7);
    ui = std::make_unique<UIAssistant>();
    auto errors = ui->LoadScene("pages");
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  void TearDown() override {
    ui.reset();
    ProfileTest::TearDown();
  }

  /// The stored profile read back, as a fresh object.
  std::shared_ptr<CurrentUser> Stored() {
    auto text = Settings::main().Get(UserUtils::userSaveKey);
    if (!text) return nullptr;
    XmlDocument doc = LoadXmlText(*text, "stored");
    return CurrentUser::Deserialize(doc.doc.document_element());
  }

  CountingStore* counting = nullptr;
  std::unique_ptr<UIAssistant> ui;
};

}  // namespace chipfall::test
