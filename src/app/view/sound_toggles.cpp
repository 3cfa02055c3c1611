// The sound switches.
#include "app/view/sound_toggles.h"

#include "app/view/paint.h"
#include "presentation/audio_assistant.h"

namespace chipfall {

// Draws two round switches from the audio assistant's current state and registers a button over
// each, so drawing and input share the same rectangles. A tap flips the setting, and the next draw
// shows it. Without an audio assistant both look switched off and taps do nothing.
void DrawSoundToggles(Canvas& canvas, ButtonBuilder& buttons, Vec2 at, float size, float gap) {
  AudioAssistant* audio = AudioAssistant::main;
  bool music = audio && audio->musicEnabled();
  bool sfx = audio && audio->sfxEnabled();
  RectF m{at.x, at.y, size, size};
  RectF e{at.x + size + gap, at.y, size, size};
  for (int i = 0; i < 2; ++i) {
    RectF r = i == 0 ? m : e;
    bool on = i == 0 ? music : sfx;
    canvas.FillCircle({r.Center().x, r.Center().y + 4}, size / 2, CanvasColor{0, 0, 0, 0.3f});
    canvas.FillCircle(r.Center(), size / 2,
                      on ? Palette::blue : CanvasColor::FromBytes(130, 130, 150));
    DrawSoundGlyph(canvas, r.Center(), size * 0.8f, i == 0, !on);
  }
  // The callbacks capture nothing and look the assistant up again when they run, so they hold no
  // pointer from drawing time.
  buttons.Add("music", m, [] {
    if (AudioAssistant::main)
      AudioAssistant::main->SetMusicEnabled(!AudioAssistant::main->musicEnabled());
  });
  buttons.Add("effects", e, [] {
    if (AudioAssistant::main)
      AudioAssistant::main->SetSFXEnabled(!AudioAssistant::main->sfxEnabled());
  });
}

}  // namespace chipfall
