// The synthesiser: oscillators, noise, envelopes and the loop sequencer, in plain code.
#include "platform/sound_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace chipfall {
namespace {

/// Small deterministic white-noise source (xorshift32).
class NoiseSource {
 public:
  // Xorshift turns a zero state into zero again and would give the same value forever, so a zero
  // seed is replaced.
  explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to about -1..1; a state of 2147483648 gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

float Positive(float v) {
  return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
// NaN has to be caught before std::clamp, which would let it through. An infinite value becomes 0,
// not 1.
float Unit(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Expects a phase within 0..1, which is one full cycle. The triangle rises from -1 at 0 to 1 at
// 0.5 and falls back. Noise gives 0 here because SynthesizeTone takes that signal from
// NoiseSource.
float Oscillator(Waveform wave, double phase) {
  switch (wave) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(phase * 2.0 * std::numbers::pi));
    case Waveform::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise:
      return 0.0f;
  }
  return 0.0f;
}

// Walks through the stages by subtracting each finished stage from `t`. The strict comparisons
// skip a stage of length zero, so none of the divisions has a zero divisor.
float Envelope(const ToneRecipe& tone, float t) {
  const float attack = Positive(tone.attack);
  const float decay = Positive(tone.decay);
  const float sustain = Unit(tone.sustain);
  const float hold = Positive(tone.hold);
  const float release = Positive(tone.release);
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) {
    // Falls fast at first and then levels out: halfway through the decay u is 0.5, so a sustain of
    // 0.5 gives 0.5 + 0.5 * 0.25 = 0.625.
    const float u = 1.0f - t / decay;
    return sustain + (1.0f - sustain) * u * u;
  }
  t -= decay;
  if (t < hold) return sustain;
  t -= hold;
  if (t < release) {
    const float u = 1.0f - t / release;
    return sustain * u * u;
  }
  return 0.0f;
}

/// Adds `source` into `target` from `offset`, wrapping around the end when `wrap` is set.
void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t offset,
             bool wrap) {
  // Without this, wrapping would take a remainder by zero.
  if (target.empty()) return;
  for (size_t i = 0; i < source.size(); ++i) {
    size_t at = offset + i;
    if (at >= target.size()) {
      if (!wrap) break;
      at %= target.size();
    }
    target[at] += source[i];
  }
}

void NormalizePeak(std::vector<float>& samples, float peak, bool onlyDown) {
  float max = 0.0f;
  for (float s : samples) max = std::max(max, std::fabs(s));
  if (max <= 0.0f) return;
  // With `onlyDown` quiet samples keep their level; without it they are raised to `peak` as well.
  if (onlyDown && max <= peak) return;
  const float gain = peak / max;
  for (float& s : samples) s *= gain;
}

// Gives the full-strength tone of a drum; the caller scales its volume by the hit. Fields not set
// here keep the ToneRecipe defaults.
ToneRecipe DrumTone(DrumKind kind) {
  ToneRecipe t;
  switch (kind) {
    case DrumKind::Kick:
      t.wave = Waveform::Sine;
      t.freq = 150.0f;
      t.freqEnd = 45.0f;
      t.attack = 0.002f;
      t.decay = 0.22f;
      t.release = 0.02f;
      t.volume = 1.0f;
      break;
    case DrumKind::Snare:
      t.wave = Waveform::Triangle;
      t.freq = 190.0f;
      t.freqEnd = 160.0f;
      t.noise = 0.7f;
      t.filter = 6000.0f;
      t.attack = 0.001f;
      t.decay = 0.14f;
      t.release = 0.02f;
      t.volume = 0.6f;
      break;
    case DrumKind::Hat:
      t.wave = Waveform::Noise;
      t.noise = 1.0f;
      t.attack = 0.001f;
      t.decay = 0.035f;
      t.release = 0.01f;
      t.volume = 0.25f;
      break;
  }
  return t;
}

}  // namespace

// Cleans the times the same way Envelope does, so both agree on where the tone ends. Sustain is a
// level and adds no time.
float ToneDuration(const ToneRecipe& tone) {
  return Positive(tone.attack) + Positive(tone.decay) + Positive(tone.hold) +
         Positive(tone.release);
}

float VariantDuration(const SoundVariant& variant) {
  float end = 0.0f;
  for (const ToneRecipe& tone : variant.tones) {
    end = std::max(end, Positive(tone.at) + ToneDuration(tone));
  }
  return end;
}

std::vector<float> SynthesizeTone(const ToneRecipe& tone, int sampleRate, uint32_t seed) {
  if (sampleRate <= 0) return {};
  const float duration = ToneDuration(tone);
  // The extra sample leaves room for the closing zero and makes `out.back()` valid even for a tone
  // of no length.
  const size_t count = static_cast<size_t>(std::ceil(duration * sampleRate)) + 1;
  std::vector<float> out(count, 0.0f);
  NoiseSource noise(seed);
  const float noiseShare = tone.wave == Waveform::Noise ? 1.0f : Unit(tone.noise);
  const float volume = Unit(tone.volume);
  // At least 1 Hz, so that the ratio f1 / f0 below never divides by zero.
  const double f0 = std::max(1.0f, Positive(tone.freq));
  // An end frequency of zero or less means no glide.
  const double f1 = tone.freqEnd > 0.0f && std::isfinite(tone.freqEnd) ? tone.freqEnd : f0;
  const float cutoff = Positive(tone.filter);
  // Coefficient of a one-pole low-pass: a 6000 Hz cutoff at 44100 samples per second gives about
  // 0.57. Without a cutoff it is 1, and the sample passes unchanged.
  const float alpha = cutoff > 0.0f
                          ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate)
                          : 1.0f;
  double phase = 0.0;
  float filtered = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const double progress =
        duration > 0.0f ? std::min(1.0, t / static_cast<double>(duration)) : 0.0;
    // Glides by equal ratios, not equal steps in Hz: from 150 to 45 Hz the midpoint is about 82
    // Hz, not 97.5.
    const double freq = f0 * std::pow(f1 / f0, progress);
    float sample = (1.0f - noiseShare) * Oscillator(tone.wave, phase) + noiseShare * noise.Next();
    filtered += alpha * (sample - filtered);
    out[i] = filtered * Envelope(tone, t) * volume;
    // Adding up the phase keeps the wave continuous while the frequency glides; dropping whole
    // cycles keeps it in the range Oscillator expects.
    phase += freq / sampleRate;
    phase -= std::floor(phase);
  }
  out.back() = 0.0f;  // the release lands on silence whatever the rounding
  return out;
}

std::vector<float> SynthesizeVariant(const SoundVariant& variant, int sampleRate, uint32_t seed) {
  if (sampleRate <= 0 || variant.tones.empty()) return {};
  const size_t count = static_cast<size_t>(std::ceil(VariantDuration(variant) * sampleRate)) + 1;
  std::vector<float> out(count, 0.0f);
  uint32_t toneSeed = seed;
  for (const ToneRecipe& tone : variant.tones) {
    // Moves the seed on for each tone, so tones of one variant get different noise while the same
    // seed still repeats the whole result.
    toneSeed = toneSeed * 1664525u + 1013904223u;
    const size_t offset = static_cast<size_t>(std::lround(Positive(tone.at) * sampleRate));
    MixInto(out, SynthesizeTone(tone, sampleRate, toneSeed), offset, false);
  }
  // Overlapping tones can add up beyond 1; only then is the mix scaled down.
  NormalizePeak(out, 1.0f, true);
  out.back() = 0.0f;
  return out;
}

// The longest pattern sets the length: 32 steps at 120 bpm and 4 steps per beat last 32 * 60 / 480
// = 4 seconds. The limits are applied here too, so recipes not built by the parser also get a
// usable tempo.
float MusicLoopDuration(const MusicRecipe& music) {
  size_t steps = 0;
  for (const MusicPattern& p : music.patterns) steps = std::max(steps, p.Steps());
  const float bpm = std::clamp(Positive(music.bpm), 20.0f, 400.0f);
  const int perBeat = std::clamp(music.stepsPerBeat, 1, 16);
  return static_cast<float>(steps) * 60.0f / (bpm * static_cast<float>(perBeat));
}

std::vector<float> SynthesizeMusic(const MusicRecipe& music, int sampleRate) {
  if (sampleRate <= 0) return {};
  size_t steps = 0;
  for (const MusicPattern& p : music.patterns) steps = std::max(steps, p.Steps());
  if (steps == 0) return {};
  const float stepSeconds = MusicLoopDuration(music) / static_cast<float>(steps);
  const size_t count = static_cast<size_t>(std::lround(MusicLoopDuration(music) * sampleRate));
  std::vector<float> out(count, 0.0f);
  uint32_t seed = SeedFromName(music.name);
  // Computed from the step number instead of adding up rounded lengths, so rounding errors do not
  // pile up along the loop.
  auto stepOffset = [&](size_t step) {
    return static_cast<size_t>(std::lround(static_cast<double>(step) * stepSeconds * sampleRate));
  };
  for (const MusicPattern& pattern : music.patterns) {
    const size_t length = pattern.Steps();
    if (length == 0) continue;
    for (size_t step = 0; step < steps; ++step) {
      // Shorter patterns repeat until the loop is full; 12 steps in a loop of 32 play twice and
      // then their first 8 steps.
      const size_t local = step % length;
      // Advanced before any step is skipped, so turning a hit into a rest does not change the
      // noise of later steps.
      seed = seed * 1664525u + 1013904223u;
      if (pattern.isDrum) {
        const float velocity = Unit(pattern.hits[local]);
        if (velocity <= 0.0f) continue;
        ToneRecipe tone = DrumTone(pattern.drum);
        tone.volume *= velocity * Unit(pattern.tone.volume);
        // Wrapping carries a tail that runs past the end into the start, so the loop repeats
        // without a cut.
        MixInto(out, SynthesizeTone(tone, sampleRate, seed), stepOffset(step), true);
        continue;
      }
      const int note = pattern.notes[local];
      if (note < 0) continue;
      size_t held = 1;
      // Counts the hold steps after the note, so "A4 - - ." gives 3. The index wraps, so holds at
      // the start of a pattern lengthen its last note; the bound on `held` ends the count after
      // one round.
      while (held < length && pattern.notes[(local + held) % length] == MusicPattern::kHold) {
        ++held;
      }
      ToneRecipe tone = pattern.tone;
      tone.freq = NoteFrequency(note);
      tone.freqEnd = 0.0f;
      const float noteSeconds = static_cast<float>(held) * stepSeconds;
      // Fills what the other stages leave of the note's steps: 0.25 s with attack 0.01, decay 0.1
      // and release 0.08 leaves a hold of 0.06. A note too short for its stages gets no hold and
      // rings on past its steps.
      tone.hold = std::max(0.0f, noteSeconds - Positive(tone.attack) - Positive(tone.decay) -
                                     Positive(tone.release));
      MixInto(out, SynthesizeTone(tone, sampleRate, seed), stepOffset(step), true);
    }
  }
  // Scales up as well as down, so the music's volume is the peak of the finished loop however many
  // patterns it has.
  NormalizePeak(out, Unit(music.volume), false);
  return out;
}

int ParseNoteName(const std::string& text) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (text[i] == '#') {
    ++semitone;
    ++i;
  } else if (text[i] == 'b') {
    --semitone;
    ++i;
  }
  // "C#" has used up its text here, so this check must come before the octave is read.
  if (i >= text.size()) return -1;
  bool negative = false;
  if (text[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must be left, so "A10" and "A4x" are refused.
  if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
  const int octave = (text[i] - '0') * (negative ? -1 : 1);
  // Octave -1 starts at 0, so A4 is 5 * 12 + 9 = 69. A flat on C reaches into the octave below:
  // Cb4 is 59.
  const int midi = (octave + 1) * 12 + semitone;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

// Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float NoteFrequency(int midiNote) {
  return 440.0f * std::pow(2.0f, (static_cast<float>(midiNote) - 69.0f) / 12.0f);
}

// The same name gives the same seed, so a piece of music gets the same noise each time it is
// synthesised.
uint32_t SeedFromName(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace chipfall
