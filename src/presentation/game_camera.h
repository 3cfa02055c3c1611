// The game camera: placed over the board, moved onto it when a level starts and away at the end.
#pragma once

#include "framework/singleton.h"
#include "platform/routine.h"
#include "platform/scheduler.h"

namespace chipfall {

/// Where the front end looks at the board from. The camera rests `hiddenDistance` units above
/// its board place while the field is hidden and slides down onto it to show the field.
class GameCamera : public SingletonAssistant<GameCamera> {
 public:
  GameCamera();
  ~GameCamera() override;

  /// Current vertical position, board units (drawn from here).
  float position = 0;
  /// Half the visible height, board units.
  float size = 5;
  /// Vertical place over the board once the field is shown.
  float target = 0;
  /// How far above `target` the hidden camera waits, board units.
  float hiddenDistance = 20;
  /// Speed of the hide-field move, units per second.
  float hideSpeed = 20;

  /// Places the camera over the board (`y`) with that size; a running move keeps going
  /// towards the new place.
  void SetPosition(float y, float size);
  /// Starts the show-field sequence: from the hidden place onto the board at `speed` units
  /// per second (0 or less: at once). Replaces a move in progress.
  void ShowField(float speed);
  /// The show-field sequence is running.
  bool IsShowing() const;
  /// A wait that lasts while the show-field sequence runs.
  Routine WaitShowing() const;
  /// The hide-field sequence: from where the camera is to its hidden place at `hideSpeed`.
  /// Run it to its end (co_yield); it stops a show in progress.
  Routine HideField();
  /// The field is shown: the camera is on the board and not moving.
  bool fieldShown() const { return offset_ == 0 && !IsShowing(); }

 private:
  Routine MoveTo(float offset, float speed);
  void Place() { position = target + offset_; }

  /// Distance above `target` the camera is now.
  float offset_ = 0;
  TaskId showTask_ = 0;
};

}  // namespace chipfall
