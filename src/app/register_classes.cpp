// The class factory's table: every template class the content may name.
#include "app/register_classes.h"

#include <mutex>

#include "board/level_extension.h"
#include "board/slot.h"
#include "board/slot_generator.h"
#include "framework/content.h"
#if __has_include("goals/register_goals.h")
#include "goals/register_goals.h"
#define CHIPFALL_HAVE_GOALS 1
#endif
#if __has_include("pieces/register_pieces.h")
#include "pieces/register_pieces.h"
#define CHIPFALL_HAVE_PIECES 1
#endif
#include "rules/match_three_swap_rule.h"

namespace chipfall {

void RegisterAllClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    ClassFactory::Register<Slot>("Slot");
    ClassFactory::Register<SlotGenerator>("SlotGenerator");
    ClassFactory::Register<SlotGeneratorExtended>("SlotGeneratorExtended");
    ClassFactory::Register<Wall>("Wall");
    ClassFactory::Register<AntiGravitation>("AntiGravitation");
    ClassFactory::Register<MatchThreeSwapRule>("MatchThreeSwapRule");
#ifdef CHIPFALL_HAVE_PIECES
    RegisterPieceClasses();
#endif
#ifdef CHIPFALL_HAVE_GOALS
    RegisterGoalClasses();
#endif
  });
}

}  // namespace chipfall
