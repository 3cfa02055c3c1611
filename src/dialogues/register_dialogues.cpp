// Registers the dialogue classes with the class factory and the action registry.
#include "dialogues/register_dialogues.h"

#include "dialogues/action_add_bomb.h"
#include "dialogues/action_character.h"
#include "dialogues/action_delay.h"
#include "dialogues/action_helper.h"
#include "dialogues/action_highlight_slots.h"
#include "dialogues/action_limit_interaction.h"
#include "dialogues/action_say.h"
#include "dialogues/action_settings.h"
#include "dialogues/action_wait_next_move.h"
#include "dialogues/dialogue.h"
#include "dialogues/dialogue_character.h"
#include "dialogues/dialogue_helper.h"
#include "dialogues/slot_highlight.h"
#include "dialogues/speech_bubble.h"
#include "framework/content.h"

namespace chipfall {

// Ties class names to C++ types in two separate registries: live objects go to ClassFactory,
// script actions to ActionInfo. A new dialogue class needs its line here in the registry that
// matches its base. An action left out would not be found by its name when a script is read.
void RegisterDialogueClasses() {
  ClassFactory::Register<Dialogue>("Dialogue");
  ClassFactory::Register<SlotHighlight>("SlotHighlight");
  ClassFactory::Register<DialogueHelper>("DialogueHelper");
  ClassFactory::Register<DialogueCharacter>("DialogueCharacter");
  ClassFactory::Register<SpeechBubble>("SpeechBubble");
  // ActionSay, ActionSettings and ActionWaitNextMove return these same strings from ClassName().
  // The two are written separately, so a rename has to change both.
  ActionInfo::Register<ActionDelay>("ActionDelay");
  ActionInfo::Register<ActionAddBomb>("ActionAddBomb");
  ActionInfo::Register<ActionHighlightSlots>("ActionHighlightSlots");
  ActionInfo::Register<ActionLimitInteraction>("ActionLimitInteraction");
  ActionInfo::Register<ActionWaitNextMove>("ActionWaitNextMove");
  ActionInfo::Register<ActionHelper>("ActionHelper");
  ActionInfo::Register<ActionCharacter>("ActionCharacter");
  ActionInfo::Register<ActionSay>("ActionSay");
  ActionInfo::Register<ActionSettings>("ActionSettings");
}

}  // namespace chipfall
