// Every page drawn into an offscreen canvas; chips of each colour have shapes of their own.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/headless_game.h"
#include "app/shot_command.h"
#include "app/view/chip_shape.h"
#include "app/view/game_view.h"
#include "platform/canvas.h"
#include "platform/sdl/sdl_offscreen.h"
#include "platform/settings_store.h"
#include "presentation/ui_assistant.h"
#include "services/stand_in_ad_network.h"

namespace chipfall {
namespace {

/// Distinct colours among a grid of sampled pixels.
size_t DistinctColours(sdl::OffscreenCanvas& c) {
  // Dividing each channel by 8 merges close shades: 16 and 23 both become 2, while 24 becomes 3.
  // Slight blending at edges therefore adds fewer colours to the count.
  std::set<std::tuple<int, int, int>> seen;
  for (int y = 0; y < c.pixelHeight(); y += 8)
    for (int x = 0; x < c.pixelWidth(); x += 8) {
      auto p = c.PixelAt(x, y);
      seen.insert({p.r / 8, p.g / 8, p.b / 8});
    }
  return seen.size();
}

class PageRenderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PageRenderTest, DrawsThePageWithBalancedCanvasAndButtons) {
  HeadlessGame game(HeadlessGame::Options{});
  std::string error;
  ASSERT_TRUE(ReachPage(game, GetParam(), "", &error)) << error;
  std::string name = GetParam();
  const auto* page = UIAssistant::main->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  // The ad is a panel over the page it interrupts.
  EXPECT_EQ(page->name, name == "Advert" ? "LevelList" : name);

  GameView view;
  NullCanvas null;
  // The first draw only checks the nesting. A depth other than 0 at the end means a clip or
  // transform was opened and not closed, or closed once too often, and later drawing would inherit
  // it.
  view.Draw(null);
  EXPECT_EQ(null.clipDepth(), 0);
  EXPECT_EQ(null.transformDepth(), 0);

  sdl::OffscreenCanvas canvas(540, 960);
  ASSERT_TRUE(canvas.ok()) << canvas.error();
  view.Draw(canvas.canvas());
  // A page left blank or filled with a few flat colours stays at or below 20 sampled colours and
  // fails here.
  EXPECT_GT(DistinctColours(canvas), 20u);

  // Looks only at the buttons of the latest Draw, so a change in the game shows up here after
  // another draw.
  auto has = [&](const char* id) { return FindButton(view.buttons(), id) != nullptr; };
  if (name == "LevelSelectedPopup") {
    EXPECT_TRUE(has("play"));
  }
  if (name == "Pause") {
    EXPECT_TRUE(has("continue") && has("restart") && has("quit"));
  }
  if (name == "YouWin") {
    EXPECT_TRUE(has("next") && has("map"));
  }
  if (name == "YouLose") {
    EXPECT_TRUE(has("retry") && has("map"));
  }
  if (name == "Field") {
    EXPECT_TRUE(has("pause"));
  }
  if (name == "LevelList") {
    EXPECT_TRUE(has("coins") && has("lives") && has("wheel") && has("settings"));
  }
  if (name == "NotEnoughLifes") {
    EXPECT_TRUE(has("store"));
  }
  if (name == "Store") {
    // 200 first-start coins buy the spin (150) but not three gloves (300).
    EXPECT_TRUE(has("buy:spin1") && has("close"));
    EXPECT_FALSE(has("buy:glove3"));
  }
  if (name == "Settings") {
    EXPECT_TRUE(has("music") && has("effects") && has("language") && has("clear-data"));
  }
  if (name == "SpinWheel") {
    EXPECT_TRUE(has("spin") && has("close"));
  }
  if (name == "PigInAPoke") {
    EXPECT_TRUE(has("collect"));
  }
  if (name == "Advert") {
    // The close button waits for the countdown.
    EXPECT_FALSE(has("ad-close"));
    // 360 steps take the ad past its countdown. The view then has to draw again before the close
    // button can be found.
    game.Step(6 * 60);
    view.Draw(null);
    EXPECT_TRUE(has("ad-close"));
    EXPECT_TRUE(view.Press("ad-close"));
    // Checked without another game step: the press itself has to take the ad down.
    EXPECT_EQ(StandInAdNetwork::Showing(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageRenderTest,
                         ::testing::Values("LevelList", "LevelSelectedPopup", "NotEnoughLifes",
                                           "MoreLevels", "Field", "Pause", "YouWin", "YouLose",
                                           "Store", "Settings", "SpinWheel", "PigInAPoke",
                                           "Advert"));

TEST(PageRenderTest, UnknownPageIsRefusedWithItsName) {
  HeadlessGame game(HeadlessGame::Options{});
  std::string error;
  // Refusal is a false return with the asked name in the error text, which is what the other tests
  // print when their page can't be reached.
  EXPECT_FALSE(ReachPage(game, "NoSuchPage", "", &error));
  EXPECT_NE(error.find("NoSuchPage"), std::string::npos);
}

TEST(GameViewTest, PressingAButtonOfTheLastFrameRunsIt) {
  HeadlessGame game(HeadlessGame::Options{});
  std::string error;
  ASSERT_TRUE(ReachPage(game, "LevelSelectedPopup", "", &error)) << error;
  GameView view;
  NullCanvas canvas;
  view.Draw(canvas);
  const Button* close = FindButton(view.buttons(), "close");
  ASSERT_NE(close, nullptr);
  // A tap: down and up over the button, fed as the window would.
  FrameInfo frame;
  frame.logicalSize = {540, 960};
  frame.pointer.position = close->rect.Center();
  frame.pointer.isBegan = frame.pointer.isPress = true;
  view.Update(frame);
  EXPECT_TRUE(view.pointerOverUI());
  // The release goes in as a second frame, so the view sees the press and its end in separate
  // updates, as with a real tap.
  frame.pointer.isBegan = frame.pointer.isPress = false;
  frame.pointer.isEnded = true;
  view.Update(frame);
  // Gives the popup 60 steps to close before the page on top is read.
  game.Step(60);
  EXPECT_EQ(UIAssistant::main->GetCurrentPage()->name, "LevelList");
}

/// Keeps every text drawn.
class TextRecorder : public NullCanvas {
 public:
  // Stores a copy of the characters, since a string_view does not own its text and may outlive it.
  void Text(std::string_view utf8, Vec2, const TextStyle&) override { texts.emplace_back(utf8); }
  std::vector<std::string> texts;
  // Matches any part of a drawn text, so a test can look for a few words without knowing the whole
  // sentence.
  bool Shows(const std::string& part) const {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(GameViewTest, ARunWithoutSavingSaysSoOnEveryPage) {
  HeadlessGame::Options o;
  // The store is marked as unsaved before the options are moved into the game, so the game has the
  // notice from its start.
  o.store = std::make_unique<MemorySettingsStore>();
  o.store->unsaved =
      ISettingsStore::Unsaved{"/home/ann/.local/share/chipfall/settings.db", "corrupt"};
  HeadlessGame game(std::move(o));
  // Both pages are reached in the same game, one after the other, but each gets a new view and
  // recorder, so texts from the map can't satisfy the check for the field.
  for (const char* page : {"LevelList", "Field"}) {
    std::string error;
    ASSERT_TRUE(ReachPage(game, page, "", &error)) << error;
    GameView view;
    TextRecorder canvas;
    view.Draw(canvas);
    EXPECT_TRUE(canvas.Shows("not being saved")) << page;
    EXPECT_TRUE(canvas.Shows("settings.db")) << page;
  }
  // A saved game that opened shows nothing of the kind.
  HeadlessGame saved(HeadlessGame::Options{});
  std::string error;
  ASSERT_TRUE(ReachPage(saved, "LevelList", "", &error)) << error;
  GameView view;
  TextRecorder canvas;
  view.Draw(canvas);
  EXPECT_FALSE(canvas.Shows("not being saved"));
}

TEST(ChipShapeTest, EveryColourHasItsOwnShape) {
  std::set<ChipShape> shapes;
  for (ItemColor c : ItemColorUtils::physiscalColors) shapes.insert(ShapeOf(c));
  // Two colours sharing a shape would collapse into one set entry and leave fewer than 6.
  EXPECT_EQ(shapes.size(), 6u);
}

TEST(ChipShapeTest, DrawnChipsDifferInOutlineNotOnlyInColour) {
  // Masks of the pixels each chip covers, compared pairwise: the shapes must differ clearly.
  const int size = 64;
  std::vector<std::vector<bool>> masks;
  for (ItemColor color : ItemColorUtils::physiscalColors) {
    sdl::OffscreenCanvas c(size, size);
    ASSERT_TRUE(c.ok());
    // An opaque black background gives uncovered pixels a channel sum of 0, which the mask test
    // below relies on.
    c.canvas().Clear({0, 0, 0, 1});
    // Every chip gets the same centre and size, so differences between masks come from the drawing
    // of the colour and not from its placement.
    DrawChip(c.canvas(), color, {size / 2.0f, size / 2.0f}, size * 0.4f);
    std::vector<bool> mask;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        auto p = c.PixelAt(x, y);
        // A pixel counts as covered when its channels add up to more than 120: 50, 50, 50 is
        // covered, 30, 30, 30 is not. The mask drops the colour itself and keeps the outline.
        mask.push_back(p.r + p.g + p.b > 120);
      }
    masks.push_back(mask);
  }
  // Starting b at a + 1 compares each pair once and no mask with itself; six masks give 15 pairs.
  for (size_t a = 0; a < masks.size(); ++a)
    for (size_t b = a + 1; b < masks.size(); ++b) {
      int differ = 0;
      for (size_t i = 0; i < masks[a].size(); ++i) differ += masks[a][i] != masks[b][i];
      // 64 * 64 / 40 is 102 in whole numbers, so at least 103 of the 4096 pixels, about 2.5%, must
      // differ. A few stray edge pixels are not enough to pass.
      EXPECT_GT(differ, size * size / 40) << "colours " << a << " and " << b;
    }
}

}  // namespace
}  // namespace chipfall
