// The dialogue extension and its script.
#include "dialogues/dialogue.h"

#include "board/level_rule.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/config.h"
#include "level/level_design.h"
#include "platform/class_reset.h"
#include "platform/log.h"

namespace chipfall {
namespace {
const ClassReset::Registrar kReset{"Dialogue.skipDialogues", ResetWhen::NewWorld,
                                   reset_order::kFacts, [] {
                                     Dialogue::skipDialogues = false;
                                     Dialogue::dialogueCount_ = 0;
                                   }};
}  // namespace

Dialogue::Dialogue(const Dialogue& o) : ILevelExtension(o), animator(o.animator) {}

void Dialogue::Configure(Config& c) {
  animator.Configure(c);
}

std::string& Dialogue::ActionsText(LevelExtensionInfo& info) {
  for (LevelParameter& p : info.levelParameters)
    if (p.name == "actions") return p.Text;
  info.levelParameters.push_back(LevelParameter("actions"));
  return info.levelParameters.back().Text;
}

void Dialogue::Initialize() {
  ++dialogueCount_;
}

void Dialogue::Setup(LevelExtensionInfo& entry) {
  if (skipDialogues) {
    Kill();
    return;
  }
  std::string source = "Dialogue";
  if (SessionInfo::current && SessionInfo::current->_design)
    source = "level " + std::to_string(SessionInfo::current->level()) + " dialogue";
  actions = std::make_unique<ActionList>(ReadActions(ActionsText(entry), source));
  auto* layer = SceneObject::Adopt(std::make_unique<SceneObject>());
  layer->name = "DialogueOverlay";
  layer->SetParent(this);
  layer->enabled = false;
  overlay = Ref<SceneObject>(layer);
  ForEach([this](ActionInfo& a) { a.dialogue = this; });
  ForEach([](ActionInfo& a) { a.OnDialogueCreated(); });
  Project::onLevelCreate.Add([this] { Show(); }, this);
  // A level that ends or is left while the script runs takes the dialogue with it at once, so
  // its limits do not outlast the play.
  Project::onLevelEnd.Add(
      [this] {
        if (!killed()) Kill();
      },
      this);
}

void Dialogue::Show() {
  if (running_ || completed_ || killed()) return;
  StartRoutine(Script());
}

void Dialogue::ForEach(const std::function<void(ActionInfo&)>& each) {
  if (!actions) return;
  for (auto& a : *actions) each(*a);
}

Routine Dialogue::Script() {
  running_ = true;
  if (auto s = SessionInfo::current) s->settings.allowsToSave = false;
  // The script starts once play has begun: the forced save of play begin then holds the board
  // as it was built, so a game resumed from it runs the script again on the same board instead
  // of meeting what the script had already added.
  for (;;) {
    auto& s = SessionInfo::current;
    if (!s || s->isPlaying || s->outcome != 0) break;
    co_yield Wait::Frame;
  }
  co_yield animator.PlayAndWait("Show");
  if (SceneObject* o = overlay.get()) o->enabled = true;
  ForEach([this](ActionInfo& a) { a.dialogue = this; });
  ForEach([](ActionInfo& a) { a.OnDialogueStart(); });
  const size_t count = actions ? actions->size() : 0;
  for (size_t i = 0; i < count && actions; ++i) {
    ActionInfo& action = *(*actions)[i];
    ForEach([&](ActionInfo& a) { a.OnActionStart(action); });
    currentAction_ = &action;
    co_yield action.Logic();
    currentAction_ = nullptr;
    ForEach([&](ActionInfo& a) { a.OnActionComplete(action); });
  }
  ForEach([](ActionInfo& a) { a.OnDialogueComplete(); });
  actions.reset();
  co_yield animator.PlayAndWait("Hide");
  if (SceneObject* o = overlay.get()) o->enabled = false;
  running_ = false;
  completed_ = true;
  if (auto s = SessionInfo::current) s->settings.allowsToSave = true;
  Kill();
}

bool Dialogue::Presenting() const {
  if (killed() || completed_) return false;
  return !(currentAction_ && currentAction_->WaitsForPlayer());
}

bool Dialogue::AnyPresenting() {
  if (dialogueCount_ == 0) return false;
  for (Dialogue* d : ILiveContent::GetAll<Dialogue>())
    if (d->Presenting()) return true;
  return false;
}

void Dialogue::LiftLimits() {
  Slot::interactive.reset();
  if (auto s = SessionInfo::current) {
    s->settings.allowsToSave = true;
    s->settings.mBoostersEnable = true;
    s->settings.sBoostersEnable = true;
    s->settings.showHints = true;
    s->settings.onlyBoosters.clear();
  }
}

void Dialogue::OnKill() {
  ILevelExtension::OnKill();
  --dialogueCount_;
  Project::onLevelCreate.RemoveOwner(this);
  Project::onLevelEnd.RemoveOwner(this);
  // Killed before its script ended (the level ended or was left): nothing it limited stays.
  const bool early = actions != nullptr;
  if (actions) ForEach([](ActionInfo& a) { a.OnDialogueComplete(); });
  actions.reset();
  if (early) LiftLimits();
  running_ = false;
}

}  // namespace chipfall
