// Generators: refill the board with main chips and generatable special chips.
#include "board/slot_generator.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "board/project.h"
#include "platform/game_time.h"

#include "board/field_assistant.h"
#include "board/gravity_lockers.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "framework/xml_config.h"
#include "level/level_design.h"
#include "platform/class_reset.h"
#include "platform/log.h"
#include "platform/platform_random.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

// Refills empty slots on a timed beat. Each generator runs an endless routine that waits for the
// next beat, checks that its slot is free and gravity unlocked, turns a waiting board to Gravity
// and then creates one piece. The plain generator uses up its charge first, then asks the
// generatable kinds in turn and falls back to the main chip; the extended one draws among weighted
// cases. Plain generators share one set of tables per thread, with masks by coordinate, and KeyOf
// ties these to level parameters and saves by putting a template name in place of "{0}", which the
// format must contain.
std::string KeyOf(const char* format, const std::string& name) {
  std::string f(format);
  auto at = f.find("{0}");
  return f.substr(0, at) + name + f.substr(at + 3);
}

// Attempts share these skips: a running session, an empty unblocked slot, no gravity lock.
bool SlotReady(Slot* slot) {
  return GeneratorsMayWork() && slot && !slot->chip() && !slot->block && GravityLockers::Empty();
}

// Wakes an idle board into Gravity; false when the mode is not Gravity after that.
bool EnsureGravity() {
  // The session is used unchecked, so SlotReady has to pass first.
  LevelRule* rule = SessionInfo::current->rule.get();
  if (!rule) return false;
  // Only a waiting board is switched; in other modes the generator skips its turn. The mode is
  // read again afterwards instead of assuming that the switch took effect.
  if (rule->GetMode() == PlayingMode::Wait) rule->SetMode(PlayingMode::Gravity);
  return rule->GetMode() == PlayingMode::Gravity;
}

}  // namespace

bool GeneratorsMayWork() {
  auto& s = SessionInfo::current;
  return s && s->isPlaying && s->rule;
}

// ---- controllers

void GeneratedWithProbability::SetProbabilityMask(int2 p, float value) {
  mask[p] = std::clamp(value, 0.0f, 1.0f);
}

// A coordinate without an entry counts as chance 0.
float GeneratedWithProbability::GetMask(int2 p) const {
  auto it = mask.find(p);
  return it == mask.end() ? 0.0f : it->second;
}

bool GeneratedWithProbability::CanItBeGenerated(int2 p) {
  // A kind the level never asks for draws no number: adding a generatable kind to the content
  // leaves every level that does not use it playing exactly as before.
  float chance = GetMask(p);
  // The zero test has to stay first, as it is what skips the draw. With a chance of 0.25, a draw
  // of 0.1 accepts and 0.4 refuses.
  return chance > 0.0f && chance > PlatformRandom::Range(0.0f, 1.0f);
}

bool GeneratedWithCondition::CanItBeGenerated(int2 p) {
  auto it = mask.find(p);
  if (it == mask.end() || !it->second) return false;
  // `chip` is the template's own object, so the condition is asked once for the kind and not for a
  // piece on the board.
  return chip && chip->GenerationCondition();
}

// ---- RefillBeat

void RefillBeat::Start(const void* owner) {
  start_ = GameTime::time();
  // Dropping the owner's earlier subscription first lets Start be called again without stacking
  // handlers.
  Project::onPlayingModeChanged.RemoveOwner(owner);
  Project::onPlayingModeChanged.Add(
      [this](PlayingMode m) {
        // Every entry into Gravity restarts the beat, so generators with equal delays fire
        // together after it.
        if (m == PlayingMode::Gravity) start_ = GameTime::time();
      },
      owner);
}

// The handler captures this beat, so the owner must call Stop before the beat goes away; both
// generators do so in OnKill.
void RefillBeat::Stop(const void* owner) {
  Project::onPlayingModeChanged.RemoveOwner(owner);
}

RefillBeat::NextBeat RefillBeat::Next(float delay) const {
  double start = start_;
  double now = GameTime::time();
  // Counts whole beats since the start and aims at the following one. With start 10, delay 0.5 and
  // now 11.2, 2.4 beats have passed, so the third is due at 11.5 and the wait is 0.3. The small
  // addition treats a wake-up a hair early, at 2.9999999998 beats, as beat 3, which avoids a
  // second, almost empty wait for it.
  double beats = delay > 0 ? std::floor((now - start) / delay + 1e-9) + 1 : 1;
  return {start, start + beats * delay - now};
}

// ---- SlotGenerator

SlotGenerator::Tables& SlotGenerator::tables() {
  static thread_local Tables t;
  return t;
}

void SlotGenerator::InitializeContent() {
  auto& t = tables();
  // Starts from empty tables, so a repeated call does not list the kinds twice.
  t = Tables{};
  t.initialized = true;
  t.mainChip = Content::FindTemplate<IDefaultSlotContent>(
      [](IDefaultSlotContent* d) { return dynamic_cast<IChip*>(d) != nullptr; });
  if (!t.mainChip)
    Log::Error("A main chip is not found! Use IDefault interface to declare a main chip.");
  for (const Template* tpl : Content::GetTemplateList<IChip>()) {
    // A kind that offers both interfaces is treated as conditional only.
    if (auto* c = tpl->As<IGeneratedWithCondition>()) {
      auto ctl = std::make_shared<GeneratedWithCondition>();
      ctl->chip = c;
      t.condition.push_back({tpl, ctl});
    } else if (tpl->As<IGeneratedWithProbability>()) {
      t.probability.push_back({tpl, std::make_shared<GeneratedWithProbability>()});
    }
  }
  // Conditional kinds are asked before those with a probability. The list holds raw pointers to
  // controllers owned by the two lists above, so all three must be replaced together.
  for (auto& [tpl, c] : t.condition) t.generatedChips.push_back({tpl, c.get()});
  for (auto& [tpl, c] : t.probability) t.generatedChips.push_back({tpl, c.get()});
}

void SlotGenerator::Configure(Config& c) {
  ISlotModifier::Configure(c);
  c.Value("delay", delay);
}

void SlotGenerator::Initialize() {
  ISlotModifier::Initialize();
  if (!tables().initialized) InitializeContent();
}

void SlotGenerator::OnKill() {
  beat_.Stop(this);
  ISlotModifier::OnKill();
}

std::vector<std::string> SlotGenerator::CheckPlacement(const SlotContent& info, int2,
                                                       const LevelDesign&) {
  static constexpr std::string_view kPrefix = "probability_";
  std::vector<std::string> problems;
  for (const LevelParameter& p : info.parameters) {
    if (p.name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
    const std::string kind = p.name.substr(kPrefix.size());
    const Template* t = Content::GetTemplate(kind);
    if (!t || !t->As<IGeneratedWithProbability>())
      problems.push_back("\"" + p.name + "\": \"" + kind +
                         "\" is no chip template that generators make by probability");
    // Written as a negated range so that a value that is not a number is reported too; it would
    // slip through a test for below 0 or above 1.
    if (!(p.Float >= 0.0f && p.Float <= 1.0f)) {
      char value[32];
      std::snprintf(value, sizeof value, "%g", static_cast<double>(p.Float));
      problems.push_back("\"" + p.name + "\" is " + value + ", not a probability 0..1");
    }
  }
  return problems;
}

void SlotGenerator::OnSetupByContentInfo(Slot* s, SlotContent& info) {
  auto& t = tables();
  if (!t.initialized) InitializeContent();
  // Masks are written for every kind, so whatever an earlier generator left at this coordinate is
  // overwritten.
  for (auto& [tpl, ctl] : t.probability)
    ctl->SetProbabilityMask(s->position,
                            info[KeyOf(GeneratedWithProbability::keyFormat, tpl->name)].Float);
  for (auto& [tpl, ctl] : t.condition)
    ctl->mask[s->position] = info[KeyOf(GeneratedWithCondition::keyFormat, tpl->name)].Bool();
  if (info.HasParameter("_charge")) {
    charge.clear();
    std::stringstream ss(info["_charge"].Text);
    std::string part;
    // "3;1;4" queues three colours in that order; a part that is no integer is skipped.
    while (std::getline(ss, part, ';')) {
      int v;
      if (ParseIntText(part, v)) charge.push_back(static_cast<ItemColor>(v));
    }
  }
  // Started last, when the masks and the charge it reads are in place.
  StartRoutine(Logic());
}

bool SlotGenerator::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& s) {
  // Rows count from 0 at the bottom, so a height of 9 gives row 8; a deep level takes its full
  // depth instead.
  int top = (design.deep ? design.deepHeight : design.height()) - 1;
  return s.position.y == top;
}

bool SlotGenerator::IsTagVisible(const SlotSettings& s) {
  return s.HasContent("Generator");
}

Routine SlotGenerator::Logic() {
  beat_.Start(this);
  for (;;) {
    // A plain timed wait, not a nested sequence: a generator waits like this all game long.
    RefillBeat::NextBeat next = beat_.Next(delay);
    co_yield Wait::Seconds{next.seconds};
    // If Gravity was entered during the wait, the beat has a new start and the old moment no
    // longer counts, so the wait is worked out again.
    if (!beat_.Still(next.start)) continue;
    // Checked before the mode, so a generator with a filled slot does not wake an idle board.
    if (!SlotReady(slot)) continue;
    if (!EnsureGravity()) continue;
    auto& t = tables();
    if (!charge.empty()) {
      ItemColor c = charge.front();
      // One charged colour is used per beat, and only after all checks have passed, so a skipped
      // beat loses none.
      charge.erase(charge.begin());
      FieldAssistant::main->CreateNewContent(t.mainChip, slot, float3{}, c);
      continue;
    }
    const Template* chosen = nullptr;
    // The first kind that accepts wins, so order affects the odds. Two kinds at 0.5 each come out
    // at 0.5 and 0.25, and the main chip gets the remaining 0.25.
    for (auto& [tpl, ctl] : t.generatedChips) {
      if (ctl->CanItBeGenerated(slot->position)) {
        chosen = tpl;
        break;
      }
    }
    FieldAssistant::main->CreateNewContent(chosen ? chosen : t.mainChip, slot, float3{},
                                           ItemColor::Unknown);
  }
}

void SlotGenerator::Serialize(pugi::xml_node e) {
  auto& t = tables();
  if (!t.initialized) InitializeContent();
  for (auto& [tpl, ctl] : t.probability) {
    char buf[32];
    // Saved with two decimals, so a chance of 0.333 comes back as 0.33.
    std::snprintf(buf, sizeof buf, "%.2f", ctl->GetMask(slot ? slot->position : int2{}));
    e.append_child(KeyOf(GeneratedWithProbability::keyFormat, tpl->name).c_str())
        .append_attribute("value")
        .set_value(buf);
  }
  for (auto& [tpl, ctl] : t.condition) {
    // The count test comes first because indexing the mask would add an entry for a slot that has
    // none.
    bool on = slot && ctl->mask.count(slot->position) && ctl->mask[slot->position];
    e.append_child(KeyOf(GeneratedWithCondition::keyFormat, tpl->name).c_str())
        .append_attribute("value")
        .set_value(on ? "1" : "0");
  }
  if (!charge.empty()) {
    std::string text;
    // Writes the semicolon list that OnSetupByContentInfo splits again, holding only the colours
    // not used yet.
    for (size_t i = 0; i < charge.size(); ++i)
      text += (i ? ";" : "") + std::to_string(static_cast<int>(charge[i]));
    e.append_child("charge").text().set(text.c_str());
  }
}

void SlotGenerator::Deserialize(pugi::xml_node e, SlotContent& info) {
  auto& t = tables();
  if (!t.initialized) InitializeContent();
  for (auto& [tpl, ctl] : t.probability) {
    auto key = KeyOf(GeneratedWithProbability::keyFormat, tpl->name);
    // A missing element leaves the description's own value in place.
    if (auto c = e.child(key.c_str())) info[key].Float = c.attribute("value").as_float();
  }
  for (auto& [tpl, ctl] : t.condition) {
    auto key = KeyOf(GeneratedWithCondition::keyFormat, tpl->name);
    if (auto c = e.child(key.c_str()))
      info[key].SetBool(std::string_view(c.attribute("value").value()) == "1");
  }
  // The charge goes to the generator made for this slot when the restored board is built.
  if (auto c = e.child("charge")) info["_charge"].Text = c.text().get();
}

// ---- SlotGeneratorExtended

void SlotGeneratorExtended::Configure(Config& c) {
  ISlotModifier::Configure(c);
  c.Value("delay", delay);
}

void SlotGeneratorExtended::OnKill() {
  beat_.Stop(this);
  ISlotModifier::OnKill();
}

// Each parameter with text is read as one XML case. The try block stands inside the loop, so an
// unreadable case is logged and the others still count.
void SlotGeneratorExtended::OnSetupByContentInfo(Slot* s, SlotContent& info) {
  cases.clear();
  for (LevelParameter& p : info.parameters) {
    if (p.Text.empty()) continue;
    try {
      XmlDocument doc = LoadXmlText(p.Text, "generator case");
      pugi::xml_node n = doc.doc.document_element();
      Case c;
      c.content = SlotContent(n.attribute("name").value(),
                              static_cast<SlotContent::Type>(n.attribute("type").as_int()));
      for (pugi::xml_node pe : n.children("p")) {
        c.content.parameters.push_back(LevelParameter::Deserialize(pe, &doc));
      }
      // A case without a weight counts as 1, so unweighted cases are equally likely.
      c.weight = c.content.HasParameter("_weight") ? c.content["_weight"].Float : 1.0f;
      cases.push_back(std::move(c));
    } catch (const std::exception& e) {
      Log::Error(std::string("A generator case cannot be read: ") + e.what());
    }
  }
  StartRoutine(Logic());
}

bool SlotGeneratorExtended::IsTagVisible(const SlotSettings& s) {
  return s.HasContent("GeneratorExtended");
}

Routine SlotGeneratorExtended::Logic() {
  // Without cases the routine ends before it subscribes to mode changes.
  if (cases.empty()) co_return;
  float sum = 0;
  for (auto& c : cases) sum += c.weight;
  beat_.Start(this);
  for (;;) {
    // A plain timed wait, not a nested sequence: a generator waits like this all game long.
    RefillBeat::NextBeat next = beat_.Next(delay);
    co_yield Wait::Seconds{next.seconds};
    if (!beat_.Still(next.start)) continue;
    if (!SlotReady(slot)) continue;
    if (!EnsureGravity()) continue;
    float r = PlatformRandom::Range(0.0f, sum);
    const Case* chosen = nullptr;
    for (auto& c : cases) {
      // Walks the weights until the draw is used up. With weights 1 and 3 and a draw of 2.5, the
      // first case leaves 1.5 and the second -1.5, so the second is chosen.
      r -= c.weight;
      if (r <= 0) {
        chosen = &c;
        break;
      }
    }
    // Rounding in the subtractions can leave a tiny rest after the last case; that beat is then
    // skipped.
    if (!chosen) continue;
    // A copy, because the colour chosen below is written into it and the case must keep its own
    // for later draws.
    SlotContent description = chosen->content;
    const Template* tpl = Content::GetTemplate(description.name);
    if (!tpl || !tpl->As<ISlotContent>()) {
      Log::Warning("A generator case names no piece template: \"" + description.name + "\"");
      continue;
    }
    auto* piece = Content::Emit<ISlotContent>(tpl);
    if (!piece) continue;
    if (IColored* col = piece->colored()) {
      if (ItemColorUtils::IsColored(col->color()) || description.HasParameter("color")) {
        // A reference into the description, so the colour reaches the piece through its setup
        // call. A physical colour known to the mask is translated by it; anything else becomes a
        // random one of the mask's values.
        ItemColor& c = description["color"].ItemColor;
        auto& mask = SessionInfo::current->colorMask;
        if (ItemColorUtils::IsPhysicalColor(c) && mask.Has(c)) {
          c = mask.Get(c);
        } else {
          auto values = mask.Values();
          if (!values.empty())
            c = values[PlatformRandom::Range(0, static_cast<int>(values.size()))];
        }
      }
    }
    slot->AttachContent(piece);
    piece->SetParent(slot);
    piece->SetWorldPosition(slot->worldPosition());
    piece->slot = slot;
    // AttachContent woke the chip before its slot pointer was set, so it is woken again now that
    // its place is complete.
    if (piece->isChip()) static_cast<IChip*>(piece)->Wake();
    // Comes last, so the piece's own setup finds it attached and in position.
    if (auto* n = CachedCast<INeedToBeSetup>(piece)) n->OnSetupByContentInfo(slot, description);
  }
}

void SlotGeneratorExtended::Serialize(pugi::xml_node e) {
  for (auto& c : cases) {
    // The weight is put back among the parameters, since that is where setup looks for it after a
    // load.
    c.content["_weight"].Float = c.weight;
    pugi::xml_node n = e.append_child("case");
    n.append_attribute("name").set_value(c.content.name.c_str());
    n.append_attribute("type").set_value(static_cast<int>(c.content.type));
    for (auto& p : c.content.parameters) p.Serialize(n, "p");
  }
}

void SlotGeneratorExtended::Deserialize(pugi::xml_node e, SlotContent& info) {
  int i = 1;
  for (pugi::xml_node n : e.children("case")) {
    // Each saved case becomes the text of "case1", "case2" and so on, the form
    // OnSetupByContentInfo parses.
    info["case" + std::to_string(i++)].Text = XmlToString(n, false);
  }
}

namespace {

// Empty tables count as uninitialized, so the next generator rebuilds them from the templates, and
// no mask of the old board survives.
const ClassReset::Registrar kReset{"SlotGenerator.tables", ResetWhen::NewWorld, reset_order::kFacts,
                                   [] { SlotGenerator::tables() = SlotGenerator::Tables{}; }};

}  // namespace

}  // namespace chipfall
