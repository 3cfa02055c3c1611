// The SDL mixer: effects end, the voice pool is bounded, music cross-fades, volumes apply.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/log.h"

namespace chipfall::sdl {
namespace {

// Checks the mixer by pulling its output by hand and looking at how loud it is. With no device
// open, the fixture's sound moves on as a test calls Mix, so time is counted in mixed frames, not
// on a clock. A test makes a request, mixes past a fade or an effect's end, then takes the peak of
// the next stretch. The last tests leave the fixture for a mixer without recipes, one that may
// open a device, and NullAudio, which records requests.
const std::string kSounds = std::string(CHIPFALL_SOURCE_CONTENT) + "/sounds.xml";

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() : audio_(kSounds, Options()) {}
  static SdlAudioOptions Options() {
    SdlAudioOptions o;
    o.openDevice = false;
    o.sampleRate = 22050;
    return o;
  }
  /// Peak of the next `seconds` of output.
  float MixPeak(float seconds) {
    // Output is stereo, two floats per frame: 0.05 s at 22050 Hz gives 1102 frames and 2204
    // floats. Each call also moves playback on, so consecutive calls measure consecutive
    // stretches.
    const int frames = static_cast<int>(seconds * audio_.sampleRate());
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    audio_.Mix(out.data(), frames);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
  }
  SdlAudio audio_;
};

TEST_F(MixerTest, KnowsTheShippedSoundsAndTracks) {
  EXPECT_TRUE(audio_.HasSound("SwapBegin"));
  EXPECT_TRUE(audio_.HasSound("Coin"));
  EXPECT_FALSE(audio_.HasSound("Nope"));
  for (const char* track : {"Swap", "Chain", "Click", "Map"}) EXPECT_TRUE(audio_.HasMusic(track));
  EXPECT_FALSE(audio_.deviceOpen());
}

TEST_F(MixerTest, EffectPlaysOnceAndEnds) {
  EXPECT_EQ(MixPeak(0.05f), 0.0f);
  audio_.PlayEffect("SwapBegin");
  EXPECT_EQ(audio_.activeVoices(), 1);
  EXPECT_GT(MixPeak(0.1f), 0.05f);
  // The peak is dropped on purpose; this call just runs the effect past its end so that its voice
  // is freed.
  MixPeak(1.0f);
  EXPECT_EQ(audio_.activeVoices(), 0);
  EXPECT_EQ(MixPeak(0.1f), 0.0f);
  audio_.PlayEffect("Nope");
  EXPECT_EQ(audio_.activeVoices(), 0);
}

TEST_F(MixerTest, VoicePoolIsBoundedAndMutingSilencesEffects) {
  for (int i = 0; i < 40; ++i) audio_.PlayEffect("Explosion");
  EXPECT_EQ(audio_.activeVoices(), SdlAudio::kVoices);
  EXPECT_LE(MixPeak(0.2f), 1.0f);
  audio_.PlayEffect("Star");
  // The first flag is for music, the second for effects.
  audio_.SetMuted(false, true);
  EXPECT_EQ(MixPeak(0.05f), 0.0f);
  // Unmuting first keeps the mute from explaining the silence expected at volume zero.
  audio_.SetMuted(false, false);
  audio_.SetEffectsVolume(0.0f);
  EXPECT_EQ(MixPeak(0.05f), 0.0f);
}

TEST_F(MixerTest, MusicFadesInCrossFadesAndStops) {
  audio_.PlayMusic("Swap");
  EXPECT_EQ(audio_.CurrentMusic(), "Swap");
  const float start = MixPeak(0.05f);  // fading in: still quiet
  MixPeak(1.0f);
  const float full = MixPeak(2.0f);
  EXPECT_LT(start, full * 0.5f);
  EXPECT_GT(full, 0.2f);
  audio_.PlayMusic("Swap");  // same track: no restart, no fade
  // Restarting the fade would begin near silence again; the peak must stay within 80% of the
  // settled level.
  EXPECT_GT(MixPeak(0.5f), full * 0.8f);
  audio_.PlayMusic("Chain");
  EXPECT_GT(MixPeak(1.5f), 0.1f);
  audio_.SetMuted(true, false);
  EXPECT_EQ(MixPeak(0.1f), 0.0f);
  audio_.SetMuted(false, false);
  // "None" stops the music. The name clears at once while the sound still fades, hence the 1.1 s
  // mixed before silence is expected.
  audio_.PlayMusic("None");
  EXPECT_EQ(audio_.CurrentMusic(), "");
  MixPeak(1.1f);
  EXPECT_EQ(MixPeak(0.5f), 0.0f);
}

TEST_F(MixerTest, UnknownTrackFadesOutAndWarns) {
  audio_.PlayMusic("Map");
  MixPeak(1.5f);
  LogCapture log;
  audio_.PlayMusic("Opera");
  EXPECT_TRUE(log.Contains("Opera", LogLevel::Warning));
  MixPeak(1.1f);
  EXPECT_EQ(MixPeak(0.3f), 0.0f);
}

TEST(SdlAudio, MissingRecipeFileWarnsAndStaysSilent) {
  LogCapture log;
  SdlAudioOptions o;
  o.openDevice = false;
  SdlAudio audio("/nonexistent/sounds.xml", o);
  EXPECT_TRUE(log.Contains("/nonexistent/sounds.xml", LogLevel::Warning));
  EXPECT_FALSE(audio.HasSound("SwapBegin"));
  audio.PlayEffect("SwapBegin");
  audio.PlayMusic("Swap");
  std::vector<float> out(512);
  audio.Mix(out.data(), 256);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST(SdlAudio, OpensTheDummyDeviceOrRunsSilent) {
  // Tests run with SDL_AUDIODRIVER=dummy; either way nothing may fail.
  SdlAudio audio(kSounds);
  audio.PlayEffect("Button");
  audio.PlayMusic("Map");
  SDL_Delay(50);
  audio.PlayMusic("");
  // Holds with or without a device, since recipes are loaded either way.
  EXPECT_TRUE(audio.HasSound("Button"));
}

TEST(NullAudio, RecordsRequests) {
  NullAudio audio;
  EXPECT_TRUE(audio.HasSound("Anything"));
  audio.PlayEffect("Star");
  audio.PlayMusic("Swap");
  audio.PlayMusic("None");
  // Out of range on purpose: 2.0 must read back as 1.0.
  audio.SetMusicVolume(2.0f);
  audio.SetMuted(true, false);
  EXPECT_EQ(audio.effects(), std::vector<std::string>{"Star"});
  EXPECT_EQ(audio.musicRequests(), (std::vector<std::string>{"Swap", "None"}));
  EXPECT_EQ(audio.CurrentMusic(), "");
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_TRUE(audio.musicMuted());
  NullAudio known({"Coin"});
  EXPECT_TRUE(known.HasSound("Coin"));
  EXPECT_FALSE(known.HasSound("Star"));
}

}  // namespace
}  // namespace chipfall::sdl
