// The synthesiser: lengths, peaks, silent endings, determinism, note names and loops.
#include "platform/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace chipfall {
namespace {

// Renders tones, variants and music loops to float samples at one fixed rate and checks measurable
// properties instead of stored audio. Lengths are compared with the sum of the recipe's times,
// loudness through Peak, and repeatability by rendering twice. Most tone tests start from SwapTone
// and change only the fields they are about.
constexpr int kRate = 44100;

// Returns the largest absolute sample, or 0 for no samples. A NaN is passed over, because std::max
// keeps its first argument when the comparison is false.
float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// Without a hold it lasts 0.005 + 0.08 + 0.05 = 0.135 s, which is 5953.5 samples at 44100 Hz.
ToneRecipe SwapTone() {
  ToneRecipe t;
  t.wave = Waveform::Sine;
  t.freq = 660;
  t.freqEnd = 880;
  t.attack = 0.005f;
  t.decay = 0.08f;
  t.sustain = 0;
  t.release = 0.05f;
  t.volume = 0.5f;
  return t;
}

TEST(SoundSynth, ToneHasItsEnvelopeLengthPeakAndSilentEnd) {
  struct Case {
    Waveform wave;
    float noise;
    float filter;
    float sustain;
    float hold;
  };
  const Case cases[] = {
      {Waveform::Sine, 0, 0, 0, 0},           {Waveform::Square, 0, 0, 0.5f, 0.1f},
      {Waveform::Triangle, 0.3f, 2000, 0, 0}, {Waveform::Saw, 0, 0, 1, 0.05f},
      {Waveform::Noise, 0, 0, 0.2f, 0},       {Waveform::Noise, 0, 800, 0, 0}};
  for (const Case& c : cases) {
    ToneRecipe t = SwapTone();
    t.wave = c.wave;
    t.noise = c.noise;
    t.filter = c.filter;
    t.sustain = c.sustain;
    t.hold = c.hold;
    SCOPED_TRACE(static_cast<int>(c.wave));
    const std::vector<float> s = SynthesizeTone(t, kRate, 7);
    const float seconds = t.attack + t.decay + t.hold + t.release;
    // The exact length is often not a whole number of samples, so two samples of difference are
    // allowed for rounding.
    EXPECT_NEAR(static_cast<double>(s.size()), seconds * kRate, 2.0);
    EXPECT_LE(Peak(s), t.volume + 1e-5f);
    EXPECT_GT(Peak(s), t.volume * 0.2f);  // it is audible at all
    EXPECT_EQ(s.back(), 0.0f);
    // The last millisecond is already nearly silent: no click at the end.
    const size_t tail = kRate / 1000;
    EXPECT_LT(Peak(std::vector<float>(s.end() - tail, s.end())), t.volume * 0.05f);
    EXPECT_EQ(s.front(), 0.0f);  // the attack starts from silence
  }
}

TEST(SoundSynth, SameRecipeAndSeedGiveTheSameSamples) {
  ToneRecipe t = SwapTone();
  // Noise gives the seed something to change; the last check needs two seeds to give different
  // samples.
  t.noise = 0.5f;
  EXPECT_EQ(SynthesizeTone(t, kRate, 42), SynthesizeTone(t, kRate, 42));
  EXPECT_NE(SynthesizeTone(t, kRate, 42), SynthesizeTone(t, kRate, 43));
}

TEST(SoundSynth, VariantMixesDelayedTonesAndStaysWithinFullScale) {
  SoundVariant v;
  ToneRecipe loud = SwapTone();
  loud.volume = 1.0f;
  loud.sustain = 1.0f;
  loud.hold = 0.2f;
  v.tones = {loud, loud, loud};
  // The first two tones start together at full volume and could add up to 2, so the mix has to be
  // limited. Each lasts 0.335 s, and the third runs from 0.5 to 0.835 s.
  v.tones[2].at = 0.5f;
  const std::vector<float> s = SynthesizeVariant(v, kRate, 1);
  EXPECT_NEAR(VariantDuration(v), 0.5f + ToneDuration(loud), 1e-6f);
  EXPECT_NEAR(static_cast<double>(s.size()), VariantDuration(v) * kRate, 2.0);
  EXPECT_LE(Peak(s), 1.0f);
  EXPECT_EQ(s.back(), 0.0f);
  // Between the end of the first tones and the start of the delayed one it is silent.
  const size_t gapStart = static_cast<size_t>((ToneDuration(loud) + 0.01f) * kRate);
  const size_t gapEnd = static_cast<size_t>(0.49f * kRate);
  EXPECT_EQ(Peak(std::vector<float>(s.begin() + gapStart, s.begin() + gapEnd)), 0.0f);
}

TEST(SoundSynth, BrokenNumbersGiveSilenceNotGarbage) {
  ToneRecipe t = SwapTone();
  t.attack = -1.0f;
  t.decay = std::nanf("");
  t.volume = 3.0f;
  // A negative attack, a NaN decay and a volume above 1 must still give finite samples within full
  // scale.
  const std::vector<float> s = SynthesizeTone(t, kRate, 1);
  // Checked separately because Peak passes over NaN and would not show it.
  for (float v : s) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LE(Peak(s), 1.0f);
  EXPECT_TRUE(SynthesizeTone(t, 0, 1).empty());
  EXPECT_TRUE(SynthesizeVariant({}, kRate, 1).empty());
}

TEST(SoundSynth, NoteNames) {
  // Numbers are 12 * (octave + 1) plus the semitone above C, so Eb5 is 72 + 3 = 75 and B-1, in
  // octave -1, is 11. G9 is 127, the highest MIDI note; A10 would be 141 and is refused with -1,
  // like text that isn't a note.
  const std::pair<const char*, int> cases[] = {{"A4", 69},  {"C4", 60}, {"C#3", 49}, {"Eb5", 75},
                                               {"B-1", 11}, {"a2", 45}, {"H4", -1},  {"A", -1},
                                               {"A10", -1}, {"C#", -1}, {"", -1},    {"G9", 127}};
  for (const auto& [text, midi] : cases) EXPECT_EQ(ParseNoteName(text), midi) << text;
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
  // 57 is 12 semitones below 69, one octave, so the frequency halves.
  EXPECT_NEAR(NoteFrequency(57), 220.0f, 1e-3f);
}

TEST(SoundSynth, MusicLoopLastsItsStepsAndReachesItsVolume) {
  MusicRecipe m;
  m.name = "Test";
  m.bpm = 120;
  m.stepsPerBeat = 4;
  m.volume = 0.5f;
  MusicPattern bass;
  bass.notes = {45, MusicPattern::kHold, MusicPattern::kRest, 52};  // repeats to 8 steps
  MusicPattern kick;
  kick.isDrum = true;
  kick.hits = {1, 0, 0, 0, 0.6f, 0, 0, 0};
  m.patterns = {bass, kick};
  // 8 sixteenths at 120 bpm = 1 s.
  EXPECT_FLOAT_EQ(MusicLoopDuration(m), 1.0f);
  const std::vector<float> s = SynthesizeMusic(m, kRate);
  EXPECT_EQ(s.size(), static_cast<size_t>(kRate));
  // The peak has to meet the recipe's volume, not just stay below it.
  EXPECT_NEAR(Peak(s), 0.5f, 1e-4f);
  EXPECT_EQ(s, SynthesizeMusic(m, kRate));
  // A recipe without patterns has no steps to play and gives no samples.
  EXPECT_TRUE(SynthesizeMusic(MusicRecipe{}, kRate).empty());
}

}  // namespace
}  // namespace chipfall
