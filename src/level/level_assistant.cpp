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

// Fills the level list and answers requests for a level by number. Levels come either from the
// folder, where each text passes Add and the whole list then goes through Finish, or from a shared
// catalogue, whose designs GetDesign builds on demand. In both cases a level's number is its place
// in the list plus one. SelectDesign and TestLevel set the selected design from that list.
void LevelAssistant::Add(const std::string& text, const std::string& source,
                         std::vector<std::shared_ptr<LevelDesign>>& list) {
  // A broken level never stops the game: it is left out and reported.
  std::vector<std::string> problems;
  if (auto design = ReadCheckedLevel(text, source, checkHooks, problems)) {
    list.push_back(std::move(design));
    return;
  }
  loadErrors.insert(loadErrors.end(), problems.begin(), problems.end());
  Log::Error(LeftOutMessage(problems));
}

void LevelAssistant::Finish(std::vector<std::shared_ptr<LevelDesign>> list) {
  // Levels with equal numbers keep the order they were loaded in.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->number < b->number; });
  designs = std::move(list);
  // Must follow the sort, since numbers are given by place: files numbered 1, 3 and 7 become
  // levels 1, 2 and 3.
  UpdateNumbers();
  loaded = true;
}

void LevelAssistant::LoadAllNow() {
  std::vector<std::shared_ptr<LevelDesign>> list;
  // Drops any shared catalogue, so GetDesign cannot fill an entry from it after the folder was
  // read.
  shared_.reset();
  loadErrors.clear();
  for (auto& r : Resources::LoadAll("Levels")) Add(r.text, r.path, list);
  Finish(std::move(list));
}

void LevelAssistant::Use(std::shared_ptr<const LevelCatalogue> catalogue) {
  shared_ = std::move(catalogue);
  loadErrors = shared_ ? shared_->loadErrors : std::vector<std::string>{};
  if (shared_)
    for (const std::string& m : shared_->leftOut) Log::Error(m);
  // Only the number of entries is fixed here, so count() is right before any design is built.
  designs.assign(static_cast<size_t>(shared_ ? shared_->count() : 0), nullptr);
  loaded = true;
}

Routine LevelAssistant::LoadLevels() {
  co_yield Wait::Frame;
  auto texts = Resources::LoadAll("Levels");
  DelayedAccess gate(0.05f, false);
  // Levels gather in a local list, so `designs` keeps its former content across the yields until
  // Finish replaces it.
  std::vector<std::shared_ptr<LevelDesign>> list;
  loadErrors.clear();
  for (auto& r : texts) {
    Add(r.text, r.path, list);
    if (gate.GetAccess()) co_yield Wait::Frame;
  }
  shared_.reset();
  Finish(std::move(list));
  // An unset hook counts as no resumed session, and the level list page opens.
  bool resumed = resumeSavedSession && resumeSavedSession();
  if (!resumed && UIAssistant::main) UIAssistant::main->ShowPage("LevelList");
}

std::shared_ptr<LevelDesign> LevelAssistant::GetDesign(int n) {
  if (n < 1 || n > count()) return nullptr;
  auto& d = designs[static_cast<size_t>(n - 1)];
  // The built design is stored in the entry, so later calls return the same object.
  if (!d && shared_) d = shared_->Build(n);
  return d;
}

void LevelAssistant::UpdateNumbers() {
  // Entries not built yet are skipped; Build gives them their number.
  for (size_t i = 0; i < designs.size(); ++i)
    if (designs[i]) designs[i]->number = static_cast<int>(i) + 1;
}

void LevelAssistant::SelectDesign(int levelNumber) {
  // A choice made during a panel animation is dropped, not queued.
  if (CPanel::uiAnimation() > 0) return;
  if (onLevelChosen) onLevelChosen();
  LevelDesign::selected = main ? main->GetDesign(levelNumber) : nullptr;
  // The missing level is tested first, so a player without lives still gets "MoreLevels" past the
  // last level. Without a life hook the player counts as having one.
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
  // Reached only when the level exists; after an unknown number the setting stays.
  Settings::main().Delete("TestLevel");
}

}  // namespace chipfall
