// Reading sound recipes: the shipped file and faults in hand-written ones.
#include "platform/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace chipfall {
namespace {

// Loads sound and music recipes from the shipped XML file and from short documents written in the
// tests. Parsing fills a SoundLibrary and a list of error messages, and its return value says only
// whether the document could be read as a whole. A fault in one element therefore still returns
// true with an error listed, while broken XML or a wrong root returns false.
const std::string kShipped = std::string(CHIPFALL_SOURCE_CONTENT) + "/sounds.xml";

TEST(SoundLibrary, ShippedFileHasEverySoundAndTrackTheGameUses) {
  SoundLibrary library;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadSoundLibrary(kShipped, library, errors));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const char* name :
       {"SwapBegin", "SwapFailed", "Destroying", "Landing", "Flashing", "LayerDown",
        "TargetIsReached", "YouWin", "YouLose", "Button", "Press", "Unpress", "Explosion", "Bomb",
        "TickTock", "FloodLevel", "Star", "Coin"}) {
    const SoundRecipe* sound = library.FindSound(name);
    ASSERT_NE(sound, nullptr) << name;
    ASSERT_FALSE(sound->variants.empty()) << name;
    for (const SoundVariant& v : sound->variants) {
      // A variant with no audible length would pass the checks above, so its duration is checked
      // too.
      EXPECT_GT(VariantDuration(v), 0.0f) << name;
      EXPECT_LT(VariantDuration(v), 3.0f) << name;  // effects stay short
    }
  }
  for (const char* track : {"Swap", "Chain", "Click", "Map"}) {
    const MusicRecipe* music = library.FindMusic(track);
    ASSERT_NE(music, nullptr) << track;
    EXPECT_GT(MusicLoopDuration(*music), 1.0f) << track;
  }
}

TEST(SoundLibrary, ChildrenInheritAttributesAndVariantsStaySeparate) {
  SoundLibrary library;
  std::vector<std::string> errors;
  // In the second variant of A, freq 500 replaces the sound's 300, while the square wave and
  // volume 0.4 come down from the sound. The first tone sets only its start, 0.1, and the second
  // only its volume, 0.2.
  ASSERT_TRUE(ParseSoundLibrary(R"(<sounds>
    <sound name="A" wave="square" freq="300" volume="0.4">
      <variant/>
      <variant freq="500"><tone at="0.1"/><tone volume="0.2"/></variant>
    </sound>
    <sound name="B" freq="200"><tone/><tone at="0.2"/></sound>
    <sound name="C" freq="100"/>
  </sounds>)",
                                "t.xml", library, errors));
  EXPECT_TRUE(errors.empty());
  const SoundRecipe* a = library.FindSound("A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->variants.size(), 2u);
  // A variant without tone elements still gets one tone, made from the inherited attributes.
  EXPECT_EQ(a->variants[0].tones.size(), 1u);
  ASSERT_EQ(a->variants[1].tones.size(), 2u);
  EXPECT_EQ(a->variants[1].tones[0].wave, Waveform::Square);
  EXPECT_FLOAT_EQ(a->variants[1].tones[0].freq, 500.0f);
  EXPECT_FLOAT_EQ(a->variants[1].tones[0].at, 0.1f);
  EXPECT_FLOAT_EQ(a->variants[1].tones[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(a->variants[1].tones[1].volume, 0.2f);
  ASSERT_NE(library.FindSound("B"), nullptr);
  // Tones placed directly in a sound form one variant together; they are not alternatives to each
  // other.
  EXPECT_EQ(library.FindSound("B")->variants.size(), 1u);
  EXPECT_EQ(library.FindSound("B")->variants[0].tones.size(), 2u);
  // With neither variants nor tones, the sound's own attributes make a single tone in a single
  // variant.
  EXPECT_EQ(library.FindSound("C")->variants[0].tones.size(), 1u);
  EXPECT_EQ(library.FindSound("Nope"), nullptr);
}

TEST(SoundLibrary, FaultsNameFileAndLineAndTheRestStillLoads) {
  struct Case {
    const char* xml;
    const char* message;
  };
  const Case cases[] = {
      {"<sounds>\n<sound name=\"A\" wave=\"organ\"/>\n</sounds>", "t.xml:2: unknown wave 'organ'"},
      {"<sounds>\n\n<sound name=\"A\" freq=\"loud\"/>\n</sounds>", "t.xml:3: attribute 'freq'"},
      {"<sounds>\n<sound name=\"A\" frq=\"1\"/>\n</sounds>", "t.xml:2: unknown attribute 'frq'"},
      {"<sounds>\n<sound freq=\"1\"/>\n</sounds>", "t.xml:2: <sound> without a name"},
      {"<sounds>\n<sound name=\"A\"/>\n<sound name=\"A\"/></sounds>",
       "t.xml:3: sound 'A' is defined twice"},
      {"<sounds>\n<music name=\"M\">\n<pattern notes=\"A4 Q9\"/></music></sounds>",
       "t.xml:3: 'Q9' is not a note"},
      {"<sounds>\n<music name=\"M\">\n<drum kind=\"gong\" hits=\"x\"/></music></sounds>",
       "t.xml:3: unknown drum kind 'gong'"},
      {"<sounds>\n<music name=\"M\" bpm=\"1000\"><pattern notes=\"A4\"/></music></sounds>",
       "t.xml:2: music 'M': bpm"},
      {"<sounds>\n<music name=\"M\"/></sounds>", "t.xml:2: music 'M' has no patterns"},
      {"<sounds>\n<noise/>\n</sounds>", "t.xml:2: unknown element <noise>"},
  };
  for (const Case& c : cases) {
    SoundLibrary library;
    std::vector<std::string> errors;
    // True even though each of these documents has a fault: the error is reported through the
    // list, not the result.
    EXPECT_TRUE(ParseSoundLibrary(c.xml, "t.xml", library, errors));
    ASSERT_FALSE(errors.empty()) << c.xml;
    // Only part of the first message is compared, so its wording may go on after the text given
    // here.
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }
}

TEST(SoundLibrary, UnreadableDocumentsFail) {
  // For the cut-off and the empty document only the file name is expected, as the rest comes from
  // the XML parser. The second is well-formed and fails because of its root element.
  const std::pair<const char*, const char*> cases[] = {
      {"<sounds>\n<sound name=\"A\"\n", "t.xml:"},
      {"<effects/>", "t.xml:1: the root element must be <sounds>"},
      {"", "t.xml:"}};
  for (const auto& [xml, message] : cases) {
    SoundLibrary library;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseSoundLibrary(xml, "t.xml", library, errors)) << xml;
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(message), std::string::npos) << errors.front();
  }
  SoundLibrary library;
  std::vector<std::string> errors;
  EXPECT_FALSE(LoadSoundLibrary("/nonexistent/sounds.xml", library, errors));
  // A file that can't be opened gives one error naming its path, with no parse errors added to it.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/sounds.xml"), std::string::npos);
}

}  // namespace
}  // namespace chipfall
