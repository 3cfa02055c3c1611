// The surprise: runs a random other single-use booster that the level offers.
#include "boosters/surprise_booster.h"

#include "board/booster_assistant.h"
#include "framework/config.h"
#include "platform/platform_random.h"

namespace chipfall {

// Reads a list of booster templates, picks one that the level accepts and then acts through it.
// Initialize makes the pick and keeps the live inner booster in logic; FirstMessage, Logic and
// OnKill go through that reference and cope with it being empty. Initialize therefore has to run
// before them, or they find no pick. CheckTemplate reports bad entries of the same list, which
// ValidInside passes over silently.
void SurpriseBooster::Configure(Config& c) {
  ISingleUseBooster::Configure(c);
  c.List("boostersInside", boostersInside,
         [](Config& e, TemplateRef& t) { e.Value("template", t); });
}

std::vector<const Template*> SurpriseBooster::ValidInside() const {
  std::vector<const Template*> out;
  for (const TemplateRef& r : boostersInside) {
    const Template* t = r.get();
    if (!t) continue;
    auto* b = t->As<ISingleUseBooster>();
    // Other surprises are left out, so one surprise does not pick another.
    if (b && !dynamic_cast<SurpriseBooster*>(b) && BoosterAssistant::Validate(*b)) out.push_back(t);
  }
  return out;
}

void SurpriseBooster::Initialize() {
  ISingleUseBooster::Initialize();
  logic = nullptr;
  auto valid = ValidInside();
  if (valid.empty()) return;
  // A template listed twice is in the pool twice: with A, A and B valid, two of the three indices
  // give A.
  const Template* pick = valid[PlatformRandom::Range(0, static_cast<int32_t>(valid.size()))];
  if (auto* inner = Content::Emit<IBooster>(pick)) {
    inner->SetParent(this);
    inner->localPosition = float3{};
    inner->localScale = float3::one();
    inner->rotation = 0;
    logic = inner;
  }
}

void SurpriseBooster::OnKill() {
  if (IBooster* inner = logic.get(); inner && !inner->killed()) inner->Kill();
  ISingleUseBooster::OnKill();
}

Routine SurpriseBooster::Logic() {
  IBooster* inner = logic.get();
  if (!inner) {
    // The level offers none of the boosters inside: nothing happens and nothing is spent.
    giveBack = true;
    co_return;
  }
  co_yield inner->Logic();
  // The reference is read again because the inner booster may be gone once its routine ends. Its
  // giveBack is copied up, as the caller sees only this outer booster.
  if (logic.get() && logic->giveBack) giveBack = true;
}

std::string SurpriseBooster::FirstMessage() {
  if (IBooster* inner = logic.get()) return inner->FirstMessage();
  return ISingleUseBooster::FirstMessage();
}

void SurpriseBooster::CheckTemplate(std::vector<std::string>& problems) const {
  const Template* me = Content::TemplateOf(this);
  const std::string where = me ? me->Where() + ": " : "";
  for (const TemplateRef& r : boostersInside) {
    const Template* t = r.get();
    if (!t || !t->As<ISingleUseBooster>() || t->As<SurpriseBooster>())
      problems.push_back(where + "the surprise booster's \"" + r.name +
                         "\" is not a single-use booster template");
  }
}

}  // namespace chipfall
