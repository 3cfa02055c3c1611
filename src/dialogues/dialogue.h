// A level's scripted dialogue: a level extension that runs its actions once the board is up.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "board/level_extension.h"
#include "dialogues/action_info.h"
#include "presentation/content_animator.h"

namespace chipfall {

class DialogueCharacter;
class SlotHighlight;
class SpeechBubble;

/// Runs its script once, from the level-created event; removes itself when the script ends.
/// While it runs, the session is not saved except at forced save points.
class Dialogue : public ILevelExtension {
  CHIPFALL_LIVE_CLASS(Dialogue)
 public:
  Dialogue() = default;
  /// A copy of the template: its settings, none of the script.
  Dialogue(const Dialogue& o);

  ContentAnimator animator;
  /// The script; none once it has ended.
  std::unique_ptr<ActionList> actions;
  /// Where the bubble and the characters stand; hidden until the script shows it.
  Ref<SceneObject> overlay;

  // What the actions share while the script runs.
  Ref<SlotHighlight> highlight;
  Ref<SpeechBubble> bubble;
  /// corner → character template name → instance.
  std::array<std::map<std::string, Ref<DialogueCharacter>>, 2> characters;
  /// The character shown at each corner, or none.
  std::array<Ref<DialogueCharacter>, 2> current;
  /// Key path of localised lines ("dialogue/{keyPath}/{key}").
  std::string keyPath;

  void Configure(Config& config) override;
  void Initialize() override;
  void Setup(LevelExtensionInfo& info) override;
  /// Starts the script.
  void Show();
  void OnKill() override;
  /// The script runs (between Show and its end).
  bool running() const { return running_; }
  /// The dialogue has the player's attention: its script has yet to end and is not waiting for
  /// the player's move. A headless player waits for it as a player reads and watches.
  bool Presenting() const;
  /// The action whose turn it is; none between actions and outside the script.
  ActionInfo* currentAction() const { return currentAction_; }
  /// Some dialogue of the board is presenting.
  static bool AnyPresenting();

  /// The text of the "actions" parameter of an entry; adds an empty one when it has none.
  static std::string& ActionsText(LevelExtensionInfo& info);
  /// Leaves dialogues out of every level (headless tools: --skip-dialogues).
  static inline thread_local bool skipDialogues = false;
  /// Live dialogues, so the headless checks cost nothing on levels without one.
  static inline thread_local int dialogueCount_ = 0;

 private:
  Routine Script();
  /// Lifts what the script limited: input, boosters, hints and saving (an early end).
  void LiftLimits();
  void ForEach(const std::function<void(ActionInfo&)>& each);
  bool running_ = false;
  /// The action whose Logic runs; none between actions.
  ActionInfo* currentAction_ = nullptr;
  bool completed_ = false;
};

}  // namespace chipfall
