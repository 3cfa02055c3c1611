// A user-interface panel: shown and hidden with clips, counted while a clip runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "presentation/content_animator.h"

namespace chipfall {

class Config;

/// A panel of the user interface. Showing makes it visible and plays its show clip; hiding
/// plays its hide clip and the panel stays visible until that clip has run to its end. Clips run
/// on unscaled time so panels animate while the game is paused.
class CPanel {
 public:
  explicit CPanel(std::string name = "");
  CPanel(const CPanel& other);
  CPanel& operator=(const CPanel& other);
  ~CPanel();

  std::string name;
  /// A frozen panel is never hidden by a page change.
  bool freez = false;
  /// Names of the show and hide clips in `animator`.
  std::string showClip = "Show";
  std::string hideClip = "Hide";
  /// The panel's clips (unscaled time).
  ContentAnimator animator;

  /// Reads `name`, `show` and `hide` (clip seconds), `freez` and `visible` (start state).
  void Configure(Config& config);
  /// Sets the show and hide clip durations, seconds (0: the change is instant).
  void SetClipDurations(float show, float hide);

  /// On screen: shown, or its hide clip still runs.
  bool visible() const;
  /// The state asked for last (true once shown, false as soon as hiding starts).
  bool shown() const { return shown_; }
  /// Shows or hides; `immediate` skips the clip. A panel already in that state is left alone.
  void SetVisible(bool visible, bool immediate = false);
  /// Its show or hide clip runs now.
  bool IsAnimating() const;

  /// Number of panels whose show or hide clip runs at this moment (falls as clips end).
  static int uiAnimation();

 private:
  bool shown_ = false;
  void Register();
  void Unregister();
};

}  // namespace chipfall
