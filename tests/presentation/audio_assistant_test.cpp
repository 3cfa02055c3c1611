// One-shot sounds through the mixing window, cue sounds of objects, music and the switches.
#include "presentation/audio_assistant.h"

#include <gtest/gtest.h>

#include "framework/xml_config.h"
#include "platform/xml.h"
#include "presentation/content_sound.h"
#include "presentation_fixture.h"

namespace chipfall {
namespace {

// Plays sounds through AudioAssistant's static calls and through ContentSound cues, with a
// NullAudio that records the requests instead of making noise. A cue name is turned into a sound
// name, and the static mixing window then decides whether that sound may play again. The tests
// read the recorded effects, music requests, volume and mute flags. SetUp creates the assistant
// and gives it the backend before a test plays anything.
class AudioAssistantTest : public test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    audio = std::make_unique<AudioAssistant>();
    audio->SetBackend(&sound);
    chip.sounds = {{"Destroying", "Destroying"}, {"Landing", "Landing"}};
  }

  // The listed names are the sounds that exist here. Declared before audio, so it is destroyed
  // after the assistant that was given its address.
  NullAudio sound{{"Destroying", "Landing", "Buy"}};
  std::unique_ptr<AudioAssistant> audio;
  ContentSound chip;
};

TEST_F(AudioAssistantTest, SameSoundFromTwoObjectsInOneFramePlaysOnce) {
  // A copy has the same cues but is a separate object, so the window has to be shared between
  // objects rather than kept in each.
  ContentSound other = chip;
  chip.Play("Destroying");
  other.Play("Destroying");
  other.Play("Landing");  // a different name in the same window plays
  EXPECT_EQ(sound.effects(), (std::vector<std::string>{"Destroying", "Landing"}));
  Frames(1);  // 1/60 s: still inside the 0.02 s window
  chip.Play("Destroying");
  EXPECT_EQ(sound.effects().size(), 2u);
  // Two frames make about 0.033 s, which is past the 0.02 s window, so the name plays again.
  Frames(1);
  chip.Play("Destroying");
  EXPECT_EQ(sound.effects().size(), 3u);
}

TEST_F(AudioAssistantTest, WindowRunsOnUnscaledTime) {
  // Scaled time stands still from here, so only unscaled time can let the window run out during
  // the two frames.
  GameTime::SetTimeScale(0);
  AudioAssistant::Shot("Buy");
  Frames(2);
  AudioAssistant::Shot("Buy");
  EXPECT_EQ(sound.effects().size(), 2u);
}

TEST_F(AudioAssistantTest, UnknownNamesPlayNothing) {
  chip.Play("Flashing");         // no cue of that name
  AudioAssistant::Shot("Nope");  // no sound of that name
  EXPECT_TRUE(sound.effects().empty());
  // A name that plays nothing must not take an entry in the window either.
  EXPECT_TRUE(AudioAssistant::mixBuffer.empty());
}

TEST_F(AudioAssistantTest, SessionOnlySoundsNeedARunningSession) {
  chip.onlyDuringSession = true;
  // sessionActive is still null after the fixture's reset, and that counts as no session.
  chip.Play("Landing");
  bool running = false;
  ContentSound::sessionActive = [&] { return running; };
  chip.Play("Landing");
  EXPECT_TRUE(sound.effects().empty());
  running = true;
  chip.Play("Landing");
  EXPECT_EQ(sound.effects().size(), 1u);
}

TEST_F(AudioAssistantTest, NoManagerMeansSilence) {
  audio.reset();
  AudioAssistant::Shot("Buy");
  AudioAssistant::PlayMusic("Map");
  EXPECT_TRUE(sound.effects().empty());
  EXPECT_TRUE(sound.musicRequests().empty());
}

TEST_F(AudioAssistantTest, SwitchesAreStoredAndAppliedAtStart) {
  EXPECT_FLOAT_EQ(sound.musicVolume(), 0.4f);
  audio->SetMusicEnabled(false);
  EXPECT_EQ(Settings::main().Get("Music"), "0");
  EXPECT_TRUE(sound.musicMuted());
  // Written straight to the store, past the running assistant, so only the one created next picks
  // it up.
  Settings::main().Set("SFX", "0");

  NullAudio next;
  audio = std::make_unique<AudioAssistant>();
  audio->SetBackend(&next);
  EXPECT_FALSE(audio->musicEnabled());
  EXPECT_FALSE(audio->sfxEnabled());
  EXPECT_TRUE(next.musicMuted());
  EXPECT_TRUE(next.effectsMuted());
  audio->SetSFXEnabled(true);
  EXPECT_EQ(Settings::main().Get("SFX"), "1");
  EXPECT_FALSE(next.effectsMuted());
}

TEST_F(AudioAssistantTest, MusicVolumeScalesWithTheConfiguredMaximum) {
  XmlDocument doc = LoadXmlText("<AudioAssistant music_volume_max=\"0.25\"/>", "scene.xml");
  std::vector<std::string> errors;
  XmlConfigReader reader(doc.doc.document_element(), doc, "AudioAssistant", errors);
  // The backend is already set, so the new maximum has to reach it during Configure.
  audio->Configure(reader);
  EXPECT_TRUE(errors.empty());
  EXPECT_FLOAT_EQ(sound.musicVolume(), 0.25f);
  AudioAssistant::PlayMusic("Map");
  EXPECT_EQ(sound.CurrentMusic(), "Map");
}

TEST(ContentSoundConfig, ReadsCueSounds) {
  XmlDocument doc = LoadXmlText(
      "<piece onlyDuringSession=\"1\"><sound name=\"Destroying\" clip=\"Pop\"/>"
      "<sound name=\"Landing\"/></piece>",
      "piece.xml");
  std::vector<std::string> errors;
  XmlConfigReader reader(doc.doc.document_element(), doc, "template", errors);
  ContentSound s;
  s.Configure(reader);
  reader.Finish();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(s.onlyDuringSession);
  ASSERT_NE(s.SoundFor("Destroying"), nullptr);
  EXPECT_EQ(*s.SoundFor("Destroying"), "Pop");
  // This cue has no clip attribute, so its own name serves as the sound name.
  EXPECT_EQ(*s.SoundFor("Landing"), "Landing");
  EXPECT_EQ(s.SoundFor("Press"), nullptr);
}

}  // namespace
}  // namespace chipfall
