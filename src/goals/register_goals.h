// Registers the goal, feedback and completion-bonus classes with the class factory.
#pragma once

namespace chipfall {

/// Makes every goal and bonus class of this folder known by its class name, and lets the swap
/// rule award feedback bonuses.
void RegisterGoalClasses();
/// Connects the rules to the scoring layer on this thread (each thread runs its own game).
void ConnectGoalHooks();

}  // namespace chipfall
