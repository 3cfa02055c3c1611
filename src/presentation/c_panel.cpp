// Panel visibility with show and hide clips and the running-clip count.
#include "presentation/c_panel.h"

#include <algorithm>

#include "framework/config.h"

namespace chipfall {
namespace {

// Each panel enters its address in a per-thread list when constructed and removes it when
// destroyed, so uiAnimation can count running clips by asking the live panels of the calling
// thread. SetVisible flips the wanted state at once, while the animator's timing decides how long
// a hidden panel still counts as visible. A panel must be destroyed on the thread that made it,
// because Unregister searches only that thread's list.
std::vector<const CPanel*>& Panels() {
  static thread_local std::vector<const CPanel*> panels;
  return panels;
}

}  // namespace

CPanel::CPanel(std::string n) : name(std::move(n)) {
  animator.unscaledTime = true;
  SetClipDurations(0.25f, 0.2f);
  Register();
}

// Written out because the copy must register its own address. The copied animator plays nothing,
// so a copy of a panel caught while hiding is already invisible.
CPanel::CPanel(const CPanel& o)
    : name(o.name),
      freez(o.freez),
      showClip(o.showClip),
      hideClip(o.hideClip),
      animator(o.animator),
      shown_(o.shown_) {
  Register();
}

CPanel& CPanel::operator=(const CPanel& o) {
  // The list holds addresses, so assignment leaves the registration alone.
  if (this != &o) {
    name = o.name;
    freez = o.freez;
    showClip = o.showClip;
    hideClip = o.hideClip;
    animator = o.animator;
    shown_ = o.shown_;
  }
  return *this;
}

CPanel::~CPanel() {
  Unregister();
}

void CPanel::Register() {
  Panels().push_back(this);
}

void CPanel::Unregister() {
  auto& p = Panels();
  p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

void CPanel::Configure(Config& config) {
  float show = 0.25f, hide = 0.2f;
  // The present durations serve as defaults, so a value the configuration omits stays as it was.
  if (const auto* c = animator.GetClip(showClip)) show = c->duration;
  if (const auto* c = animator.GetClip(hideClip)) hide = c->duration;
  config.Value("name", name);
  config.Value("show", show);
  config.Value("hide", hide);
  config.Value("freez", freez);
  config.Value("visible", shown_);
  if (show < 0 || hide < 0)
    config.Fail("panel \"" + name + "\": clip durations must not be negative");
  SetClipDurations(std::max(0.0f, show), std::max(0.0f, hide));
}

void CPanel::SetClipDurations(float show, float hide) {
  animator.AddClip(showClip, show);
  animator.AddClip(hideClip, hide);
}

bool CPanel::visible() const {
  return shown_ || animator.IsPlaying(hideClip);
}

void CPanel::SetVisible(bool visible, bool immediate) {
  if (shown_ == visible) return;
  shown_ = visible;
  // Stopping also cuts off an opposite clip still running, which would otherwise keep a hidden
  // panel visible.
  if (immediate)
    animator.Stop();
  else
    animator.Play(visible ? showClip : hideClip);
}

bool CPanel::IsAnimating() const {
  return animator.IsPlaying(showClip) || animator.IsPlaying(hideClip);
}

int CPanel::uiAnimation() {
  int n = 0;
  for (const CPanel* p : Panels())
    if (p->IsAnimating()) ++n;
  return n;
}

}  // namespace chipfall
