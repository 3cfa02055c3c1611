// The session manager: starts, continues, quits, restarts and follows up level plays.
#pragma once

#include <memory>

#include "framework/singleton.h"
#include "platform/routine.h"
#include "platform/scheduler.h"

namespace chipfall {

class LevelDesign;
class SessionInfo;

class SessionAssistant : public SingletonAssistant<SessionAssistant> {
 public:
  SessionAssistant();
  ~SessionAssistant() override;

  /// When false, sessions are never stored nor restored.
  bool save_sessions = true;

  void StartSession(const LevelDesign& design);
  void StartSession(std::shared_ptr<SessionInfo> session);
  Routine PlayLevelRoutine(int level);
  void PlayNextLevel();
  void RestartLevel();
  void Continue();
  void Quit();
  /// The platform's pause notification (to the background or back).
  void OnApplicationPause(bool paused);
  /// The start button of the level page.
  void StartLevelButton();

  /// Developer commands.
  void DebugCompleteLevel();
  void DebugFailLevel();
  void DebugAddBomb();

 private:
  void StopOwnRoutines();
  int pageToken_ = 0;
  TaskId playLevelTask_ = 0;
};

}  // namespace chipfall
