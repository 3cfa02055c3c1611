// The game-aware parts of `chipfall check`.
#include "app/check_hooks.h"

#include "app/register_classes.h"
#include "board/complete_bonus.h"
#include "board/level_extension.h"
#include "board/level_goal.h"
#include "board/level_rule.h"
#include "board/placement_check.h"
#include "board/project.h"
#include "board/slot_content.h"
#include "dialogues/dialogue_check.h"
#include "framework/content.h"
#include "level/level_design.h"
#include "meta/level_map_assistant.h"
#include "meta/pig_in_a_poke_rewarder.h"
#include "meta/spin_wheel_assistant.h"
#include "meta/zelbo_store.h"
#include "platform/sound_library.h"
#include "platform/xml.h"
#include "presentation/audio_assistant.h"
#include "presentation/localization_assistant.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "profile/profile_assistant.h"
#include "profile/true_time.h"
#include "services/advertising.h"
#include "services/zelbo_analytics.h"

namespace chipfall {
namespace {

// Supplies the callbacks through which the content check asks about game classes. The level hooks
// look templates up by name or take them from the design, then test which interface they implement
// or let the piece or goal judge its own entry. The scene hook chooses by root element: sounds are
// parsed into a temporary library, a scene has each of its managers configured for trial, and
// another root is reported. Problems are gathered as text lines and returned to the caller.
template <class T>
std::function<bool(const Template&)> Has() {
  return [](const Template& t) { return t.As<T>() != nullptr; };
}

// Configures a temporary Manager from the named element and appends what ConfigureFromScene
// reports to out. Manager needs a default constructor, a Configure taking a Config, and a static
// main pointer.
template <class Manager>
void CheckManager(const XmlDocument& doc, const char* element, std::vector<std::string>& out) {
  // A throwaway manager reads the settings; the real one is not disturbed.
  auto* previous = Manager::main;
  {
    Manager probe;
    auto found = ConfigureFromScene(doc, element, [&](Config& c) { probe.Configure(c); });
    out.insert(out.end(), found.begin(), found.end());
  }
  // The pointer is put back only after the inner block has destroyed the probe, so a constructor
  // or destructor that changes main cannot leave it altered.
  Manager::main = previous;
}

}  // namespace

// The lambdas capture nothing and find their templates at call time, so one set of hooks can serve
// several content registries in turn.
LevelCheckHooks DefaultLevelCheckHooks() {
  LevelCheckHooks level;
  level.isPieceTemplate = [](const std::string& name) {
    const Template* t = Content::GetTemplate(name);
    // An unknown name gives a null template and counts as no piece, just like a template of
    // another family.
    return t && t->As<ISlotContent>();
  };
  level.contentTypeOf = [](const std::string& name) {
    const Template* t = Content::GetTemplate(name);
    // An unknown name and a template that is no piece both reach SlotContentTypeOf as null, so
    // that function decides the type reported for them.
    return SlotContentTypeOf(t ? t->As<ISlotContent>() : nullptr);
  };
  // Each piece kind judges its own entries: layer counts, pairs, fits.
  level.checkPiece = [](const SlotContent& entry, int2 position, const LevelDesign& design) {
    const Template* t = Content::GetTemplate(entry.name);
    auto* check = t ? t->As<IPlacementCheck>() : nullptr;
    // A piece without placement rules yields an empty list, which means no problems; an unknown
    // name ends the same way here, since isPieceTemplate is the hook that tells it apart.
    return check ? check->CheckPlacement(entry, position, design) : std::vector<std::string>{};
  };
  // Each goal kind judges its own entry against the level: kinds that must be alone, pieces
  // the goal needs.
  level.checkGoal = [](const LevelDesign& design, size_t index) {
    // The goal comes from the design entry, not from a lookup by name. The index is passed on so
    // that the goal can tell its own entry from the others; it must be within design.goals, as it
    // is not checked here.
    const Template* t = design.goals[index].template_.get();
    auto* goal = t ? t->As<ILevelGoal>() : nullptr;
    return goal ? goal->CheckLevel(design, index) : std::vector<std::string>{};
  };
  level.isRuleTemplate = Has<LevelRule>();
  level.isBonusTemplate = Has<CompleteBonus>();
  level.isGoalTemplate = Has<ILevelGoal>();
  level.isExtensionTemplate = Has<ILevelExtension>();
  level.isWallExtension = Has<Wall>();
  level.isGravityExtension = Has<AntiGravitation>();
  return level;
}

CheckHooks DefaultCheckHooks() {
  // Registration comes before the hooks are handed out because template classes must be in the
  // ClassFactory by the time RunCheck loads content.
  RegisterAllClasses();
  CheckHooks hooks;
  hooks.level = DefaultLevelCheckHooks();
  hooks.checkLevelDocument = [](const XmlDocument& doc) { return CheckDialogues(doc); };
  hooks.checkSceneFile = [](const XmlDocument& doc) {
    std::vector<std::string> out;
    pugi::xml_node root = doc.doc.document_element();
    if (std::string_view(root.name()) == "sounds") {
      // The library only receives the parse result and is dropped on return; the problems written
      // to out are what remains.
      SoundLibrary library;
      ParseSoundLibrary(doc.text, doc.source, library, out);
      return out;
    }
    if (std::string_view(root.name()) != "scene") {
      out.push_back(doc.Where(root) + ": unknown file kind <" + root.name() +
                    "> (expected <content>, <level>, <scene> or a language file)");
      return out;
    }
    // This list and the checks below must change together: a manager named only here would pass
    // with its settings unread, and one checked only below would be reported as unknown.
    static const char* known[] = {
        "Project",          "UIAssistant",        "AudioAssistant",    "LocalizationAssistant",
        "ProfileAssistant", "TrueTime",           "LevelMapAssistant", "SpinWheelAssistant",
        "ZelboStore",       "PigInAPokeRewarder", "Advertising",       "ZelboAnalytics"};
    for (pugi::xml_node n : root.children()) {
      // Comments and text between the managers are nodes too, and are passed over.
      if (n.type() != pugi::node_element) continue;
      bool ok = false;
      for (const char* k : known) ok |= std::string_view(n.name()) == k;
      // An unknown manager does not end the check, so the settings of the known ones are still
      // examined in the same run.
      if (!ok) out.push_back(doc.Where(n) + ": unknown scene manager <" + n.name() + ">");
    }
    CheckManager<Project>(doc, "Project", out);
    CheckManager<UIAssistant>(doc, "UIAssistant", out);
    CheckManager<AudioAssistant>(doc, "AudioAssistant", out);
    CheckManager<LocalizationAssistant>(doc, "LocalizationAssistant", out);
    CheckManager<ProfileAssistant>(doc, "ProfileAssistant", out);
    CheckManager<LevelMapAssistant>(doc, "LevelMapAssistant", out);
    CheckManager<SpinWheelAssistant>(doc, "SpinWheelAssistant", out);
    CheckManager<ZelboStore>(doc, "ZelboStore", out);
    CheckManager<PigInAPokeRewarder>(doc, "PigInAPokeRewarder", out);
    CheckManager<Advertising>(doc, "Advertising", out);
    CheckManager<ZelboAnalytics>(doc, "ZelboAnalytics", out);
    // TrueTime is configured through a static function, so there is no probe to discard; Reset is
    // called after the trial instead, and neither call happens when the scene lacks the element.
    if (root.child("TrueTime")) {
      auto found = ConfigureFromScene(doc, "TrueTime", [](Config& c) { TrueTime::Configure(c); });
      out.insert(out.end(), found.begin(), found.end());
      TrueTime::Reset();
    }
    return out;
  };
  return hooks;
}

}  // namespace chipfall
