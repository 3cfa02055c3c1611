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
  /// Goes back through the level's pages; a session still in play ends as left first.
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
  /// Ends the current session as left by the player: the board goes, the saved session is
  /// removed, a life is burnt when it was in play, the escape is counted. No page is shown.
  void LeaveSession();
  /// LeaveSession when the current session has not ended yet.
  void LeaveRunningSession();
  int pageToken_ = 0;
  TaskId playLevelTask_ = 0;
};

}  // namespace chipfall
