// Registers the booster classes with the class factory.
#include "boosters/register_boosters.h"

#include "boosters/extra_moves_booster.h"
#include "boosters/firework_booster.h"
#include "boosters/glove_booster.h"
#include "boosters/paint_booster.h"
#include "boosters/pearl_booster.h"
#include "boosters/surprise_booster.h"
#include "boosters/tornado_booster.h"
#include "framework/content.h"

namespace chipfall {

// Makes the booster classes known to the class factory, each under a string equal to its class
// name. A new booster class needs its own line here to be registered with the others, and its
// string must match the name used to look it up.
void RegisterBoosterClasses() {
  ClassFactory::Register<ExtraMovesBooster>("ExtraMovesBooster");
  ClassFactory::Register<PaintBooster>("PaintBooster");
  ClassFactory::Register<PearlBooster>("PearlBooster");
  ClassFactory::Register<SurpriseBooster>("SurpriseBooster");
  ClassFactory::Register<GloveBooster>("GloveBooster");
  ClassFactory::Register<FireworkBooster>("FireworkBooster");
  ClassFactory::Register<TornadoBooster>("TornadoBooster");
}

}  // namespace chipfall
