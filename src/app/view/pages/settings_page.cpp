// The settings page: music and sounds switches, the language, and clearing the saved data after
// a confirmation.
#include "app/view/pages/settings_page.h"

#include <algorithm>

#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "presentation/localization_assistant.h"
#include "presentation/ui_assistant.h"
#include "profile/profile_assistant.h"

namespace chipfall {
namespace {

/// The clear-data question is open.
thread_local bool confirming = false;

// Also drops the clear-data question: the flag outlives the frame, so it would still be set when
// the page is next shown. Leaving during the question therefore cancels it.
void Back() {
  confirming = false;
  if (UIAssistant::main) UIAssistant::main->ShowPreviousPage();
}

// Steps to the language after the current one and wraps: with three languages, index 2 gives (2 +
// 1) % 3 = 0. A current language missing from the list also leads to index 0, which is why an
// empty list has to return early.
void NextLanguage() {
  LocalizationAssistant* l = LocalizationAssistant::main;
  if (!l || l->languages.empty()) return;
  auto it = std::find(l->languages.begin(), l->languages.end(), l->language);
  size_t next =
      it == l->languages.end() ? 0 : (it - l->languages.begin() + 1) % l->languages.size();
  l->LearnLanguage(l->languages[next]);
}

void Draw(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  f.Title(UiText("ui/settings"), Palette::blue);
  f.CloseButton(Back);
  float left = r.x + 50 * u;
  // The frame's Label centres its text, so the row captions set up their own style and are placed
  // at the left margin.
  auto label = [&](const std::string& text, float y) {
    TextStyle style;
    style.size = 24 * u;
    style.color = Palette::ink.WithAlpha(f.alpha);
    style.alignV = TextAlignV::Middle;
    style.bold = true;
    f.canvas.Text(text, {left, y}, style);
  };
  // The question replaces the rows instead of covering them. Because of the early return, the
  // switches, the language button and the clear button are not added, leaving the cross and the
  // two answers to take input.
  if (confirming) {
    WrappedText(f.canvas, UiText("ui/clear-data-question"), {f.center.x, r.y + 120 * u},
                r.w - 90 * u, 24 * u, Palette::ink.WithAlpha(f.alpha), true);
    f.Button("clear-yes", f.ButtonRow(r.h - 210 * u, 66 * u), UiText("ui/clear-data-yes"),
             Palette::red, [] {
               // Reset first, so the next visit starts with the normal rows.
               confirming = false;
               if (ProfileAssistant::main) ProfileAssistant::main->ClearData();
               OpenPage("LevelList");
             });
    f.Button("clear-no", f.ButtonRow(r.h - 120 * u, 66 * u), UiText("ui/cancel"), Palette::blue,
             [] { confirming = false; });
    return;
  }
  float y = r.y + 120 * u;
  label(UiText("ui/music") + " / " + UiText("ui/sounds"), y);
  // Room for two 56-unit switches and 12 units more is kept before the right margin: on the
  // 470-unit page they start at 470 - 50 - 112 - 12 = 296. Going up 28, half a switch, centres
  // them on the caption.
  f.SoundToggles({r.x + r.w - 50 * u - 2 * 56 * u - 12 * u, y - 28 * u}, 56 * u);
  y += 100 * u;
  label(UiText("ui/language"), y);
  std::string current = LocalizationAssistant::main ? LocalizationAssistant::main->language : "";
  f.Button("language", {r.x + r.w - 50 * u - 170 * u, y - 30 * u, 170 * u, 60 * u},
           UiText("language/" + current), Palette::green, NextLanguage);
  f.Button("clear-data", f.ButtonRow(r.h - 120 * u, 66 * u), UiText("ui/clear-data"), Palette::red,
           [] { confirming = true; });
}

}  // namespace

PageEntry SettingsPage() {
  return {"Settings", {470, 480}, Draw, Back};
}

}  // namespace chipfall
