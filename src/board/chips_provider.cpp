// A reaction provider that drops chips of given templates onto the board every few turns.
#include "board/chips_provider.h"

#include <memory>
#include <utility>

#include "board/field_assistant.h"
#include "board/slot_content.h"
#include "framework/format_error.h"
#include "framework/urandom.h"
#include "platform/log.h"
#include "platform/platform_random.h"

namespace chipfall {

ChipsProvider::ChipsProvider(IntRange movesPeriod_, IntRange chipsCount_,
                             std::vector<TemplateRef> chipTemplates)
    : movesPeriod(movesPeriod_), chipsCount(chipsCount_), templates(std::move(chipTemplates)) {
  moves = URandom::main().Range(movesPeriod);
}

// The returned function holds a plain pointer to this provider, which must outlive it.
std::function<Routine()> ChipsProvider::GetReactorLogic() {
  return [this] { return Reaction(); };
}

Routine ChipsProvider::Reaction() {
  // Counts down once per reaction. With moves at 3, the third call reaches 0, draws a new period
  // and drops chips.
  --moves;
  if (moves < 1) {
    moves = URandom::main().Range(movesPeriod);
    co_yield AddChips(2);
  }
}

Routine ChipsProvider::AddChips(int count) {
  // A negative count asks for a random one from chipsCount.
  if (count < 0) count = URandom::main().Range(chipsCount);
  // Also protects the pick below, which needs at least one template to index.
  if (templates.empty()) co_return;
  for (int i = 0; i < count; ++i) {
    // Each chip is picked on its own, so one template may come up several times in a drop.
    const TemplateRef& pick =
        templates[PlatformRandom::Range(0, static_cast<int32_t>(templates.size()))];
    if (FieldAssistant::main) FieldAssistant::main->Add(pick.get(), nullptr, ItemColor::Unknown);
    // Spaces the chips out; the wait also follows the last one, so two chips take about 0.2
    // seconds.
    co_yield Wait::Seconds{0.1};
  }
}

void ChipsProvider::Serialize(pugi::xml_node element) {
  // The countdown is saved with the settings, so a restored game resumes it instead of starting a
  // new period.
  element.append_attribute("moves").set_value(moves);
  element.append_attribute("period").set_value(movesPeriod.ToString().c_str());
  element.append_attribute("count").set_value(chipsCount.ToString().c_str());
  // Names are joined with commas and split on them when restored, so a template name must not
  // contain one.
  std::string names;
  for (const TemplateRef& t : templates) {
    if (!names.empty()) names += ",";
    names += t.name;
  }
  element.append_attribute("prefabs").set_value(names.c_str());
}

void ChipsProvider::Deserizalie(pugi::xml_node element) {
  // A missing attribute reads as 0, which makes the next reaction drop chips at once.
  moves = element.attribute("moves").as_int();
  // A damaged range leaves the provider's own value and says so; the rest still restores.
  auto range = [&](const char* key, IntRange& into) {
    try {
      into = IntRange::Parse(element.attribute(key).as_string());
    } catch (const FormatError&) {
      Log::Error(std::string("ChipsProvider: the saved \"") + key + "\" is not a range");
    }
  };
  range("period", movesPeriod);
  range("count", chipsCount);
  // The saved list replaces the templates given to the constructor rather than adding to them.
  templates.clear();
  std::string names = element.attribute("prefabs").as_string();
  size_t start = 0;
  // For "a,b" the passes start at 0 and 2, and the next start, 4, exceeds the size of 3 and ends
  // the loop. An empty string gets one pass, whose empty name is skipped.
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    start = end + 1;
    const Template* t = name.empty() ? nullptr : Content::GetTemplate(name);
    // A template renamed or removed since the save delivers nothing rather than a hole.
    if (t && t->As<IChip>()) templates.emplace_back(name);
  }
}

}  // namespace chipfall
