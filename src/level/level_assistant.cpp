// The level catalogue.
#include "level/level_assistant.h"

#include <algorithm>

#include "framework/delayed_access.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "platform/xml.h"
#include "presentation/c_panel.h"
#include "presentation/ui_assistant.h"

namespace chipfall {

void LevelAssistant::Add(const std::string& text, const std::string& source,
                         std::vector<std::shared_ptr<LevelDesign>>& list) {
  try {
    list.push_back(ReadLevelText(text, source));
  } catch (const std::exception& e) {
    // A broken level never stops the game: it is left out and reported.
    loadErrors.push_back(e.what());
    Log::Error(std::string("A level cannot be read and is left out: ") + e.what());
  }
}

void LevelAssistant::Finish(std::vector<std::shared_ptr<LevelDesign>> list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->number < b->number; });
  designs = std::move(list);
  UpdateNumbers();
  loaded = true;
}

void LevelAssistant::LoadAllNow() {
  std::vector<std::shared_ptr<LevelDesign>> list;
  loadErrors.clear();
  for (auto& r : Resources::LoadAll("Levels")) Add(r.text, r.path, list);
  Finish(std::move(list));
}

Routine LevelAssistant::LoadLevels() {
  co_yield Wait::Frame;
  auto texts = Resources::LoadAll("Levels");
  DelayedAccess gate(0.05f, false);
  std::vector<std::shared_ptr<LevelDesign>> list;
  loadErrors.clear();
  for (auto& r : texts) {
    Add(r.text, r.path, list);
    if (gate.GetAccess()) co_yield Wait::Frame;
  }
  Finish(std::move(list));
  bool resumed = resumeSavedSession && resumeSavedSession();
  if (!resumed && UIAssistant::main) UIAssistant::main->ShowPage("LevelList");
}

std::shared_ptr<LevelDesign> LevelAssistant::GetDesign(int n) const {
  if (n < 1 || n > count()) return nullptr;
  return designs[n - 1];
}

void LevelAssistant::UpdateNumbers() {
  for (size_t i = 0; i < designs.size(); ++i) designs[i]->number = static_cast<int>(i) + 1;
}

void LevelAssistant::SelectDesign(int levelNumber) {
  if (CPanel::uiAnimation() > 0) return;
  if (onLevelChosen) onLevelChosen();
  LevelDesign::selected = main ? main->GetDesign(levelNumber) : nullptr;
  const char* page = !LevelDesign::selected    ? "MoreLevels"
                     : (!hasLife || hasLife()) ? "LevelSelectedPopup"
                                               : "NotEnoughLifes";
  if (UIAssistant::main) UIAssistant::main->ShowPage(page);
}

void LevelAssistant::TestLevel(int number) {
  if (!main) return;
  auto design = main->GetDesign(number);
  if (!design) {
    Log::Error("There is no level " + std::to_string(number) + " to test");
    return;
  }
  LevelDesign::selected = design;
  if (startSession) startSession(design);
  Settings::main().Delete("TestLevel");
}

}  // namespace chipfall
