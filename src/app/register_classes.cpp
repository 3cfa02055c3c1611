// The class factory's table: every template class the content may name.
#include "app/register_classes.h"

#include <mutex>

#include "board/level_extension.h"
#include "board/slot.h"
#include "board/slot_generator.h"
#include "boosters/register_boosters.h"
#include "dialogues/register_dialogues.h"
#include "framework/content.h"
#include "goals/register_goals.h"
#include "pieces/register_pieces.h"
#include "rules/chain_rule.h"
#include "rules/click_rule.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {

void RegisterAllClasses() {
  // The flag is shared by all calls: the first one fills the factory, calls made meanwhile from
  // other threads wait for it to finish, and later ones do nothing.
  static std::once_flag once;
  std::call_once(once, [] {
    // The string is the name the class is registered under, separate from the C++ type, so
    // renaming a type must leave its string alone for content that uses it.
    ClassFactory::Register<Slot>("Slot");
    ClassFactory::Register<SlotGenerator>("SlotGenerator");
    ClassFactory::Register<SlotGeneratorExtended>("SlotGeneratorExtended");
    ClassFactory::Register<Wall>("Wall");
    ClassFactory::Register<AntiGravitation>("AntiGravitation");
    ClassFactory::Register<MatchThreeSwapRule>("MatchThreeSwapRule");
    ClassFactory::Register<MatchClickRule>("MatchClickRule");
    ClassFactory::Register<MatchChainRule>("MatchChainRule");
    RegisterPieceClasses();
    RegisterGoalClasses();
    RegisterBoosterClasses();
    RegisterDialogueClasses();
  });
}

}  // namespace chipfall
