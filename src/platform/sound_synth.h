// Sound recipes and the synthesiser that turns them into PCM: tones, noise, envelopes, loops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chipfall {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// One enveloped tone. Envelope: attack 0 -> 1, decay 1 -> sustain, hold at sustain, release
/// sustain -> 0; the tone lasts attack + decay + hold + release and ends at silence.
struct ToneRecipe {
  Waveform wave = Waveform::Sine;
  float freq = 440.0f;    ///< Hz at the start
  float freqEnd = 0.0f;   ///< Hz at the end (exponential glide); 0 keeps `freq`
  float attack = 0.005f;  ///< seconds
  float decay = 0.1f;     ///< seconds
  float sustain = 0.0f;   ///< level 0..1 held after the decay
  float hold = 0.0f;      ///< seconds at the sustain level
  float release = 0.05f;  ///< seconds
  float noise = 0.0f;     ///< share of white noise mixed into the wave, 0..1
  float filter = 0.0f;    ///< one-pole low-pass cut-off in Hz; 0 = none
  float volume = 0.5f;    ///< peak amplitude, 0..1
  float at = 0.0f;        ///< start time inside its sound, seconds
};

/// One way a sound can sound: tones mixed together, each starting at its `at`.
struct SoundVariant {
  std::vector<ToneRecipe> tones;
};

/// A named sound; one variant is picked at random each time it plays.
struct SoundRecipe {
  std::string name;
  std::vector<SoundVariant> variants;
  int line = 0;  ///< line of its element in the recipe file, for messages
};

enum class DrumKind { Kick, Snare, Hat };

/// One row of a music loop. Melodic rows hold one entry per step: a MIDI note number,
/// kRest or kHold (the previous note goes on). Drum rows hold a velocity 0..1 per step.
struct MusicPattern {
  static constexpr int kRest = -1;
  static constexpr int kHold = -2;

  bool isDrum = false;
  DrumKind drum = DrumKind::Kick;
  ToneRecipe tone;          ///< wave and envelope of each note (freq comes from the note)
  std::vector<int> notes;   ///< melodic rows
  std::vector<float> hits;  ///< drum rows
  size_t Steps() const { return isDrum ? hits.size() : notes.size(); }
};

/// A short loop sequenced from patterns; rows shorter than the longest repeat.
struct MusicRecipe {
  std::string name;
  float bpm = 110.0f;
  int stepsPerBeat = 4;  ///< 4 = sixteenth-note steps
  float volume = 0.5f;   ///< peak of the mixed loop, 0..1
  std::vector<MusicPattern> patterns;
  int line = 0;
};

/// Length of a tone in seconds.
float ToneDuration(const ToneRecipe& tone);
/// Length of a variant: the end of its last tone.
float VariantDuration(const SoundVariant& variant);

/// Mono PCM of one tone; same recipe, rate and seed give the same samples.
std::vector<float> SynthesizeTone(const ToneRecipe& tone, int sampleRate, uint32_t seed);
/// Mono PCM of a variant, its tones mixed; the peak is kept within 1.
std::vector<float> SynthesizeVariant(const SoundVariant& variant, int sampleRate, uint32_t seed);
/// Mono PCM of exactly one loop of the music; its end joins its start without a gap.
std::vector<float> SynthesizeMusic(const MusicRecipe& music, int sampleRate);
/// Seconds in one loop of the music.
float MusicLoopDuration(const MusicRecipe& music);

/// "A4" -> 69, "C#3" -> 49, "Eb5" -> 75; -1 when the text is not a note name.
int ParseNoteName(const std::string& text);
float NoteFrequency(int midiNote);
/// A stable seed from a name, so a sound's noise is the same on every run.
uint32_t SeedFromName(const std::string& name);

}  // namespace chipfall
