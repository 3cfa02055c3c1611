// The software canvas: shapes, clips, transforms and text land on the right pixels; PNG files.
#include "platform/sdl/sdl_offscreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef CHIPFALL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include "platform/log.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/sdl_demo.h"

namespace chipfall::sdl {
namespace {

// Draws simple shapes and text on a software canvas and reads single pixels back to see that they
// landed where the geometry says. The fixture clears a 64 by 64 canvas to black before each test,
// so whatever is not black was drawn by that test. Sample points sit just inside or just outside
// an edge, which catches errors of a pixel or two. Later tests cover refused sizes, pixel scale,
// the PNG encoder and a whole demo scene.
constexpr CanvasColor kRed{1, 0, 0, 1};
constexpr CanvasColor kBlue{0, 0, 1, 1};
constexpr CanvasColor kWhite{1, 1, 1, 1};
constexpr CanvasColor kBlack{0, 0, 0, 1};
constexpr Rgba8 kRedPx{255, 0, 0, 255};
constexpr Rgba8 kBluePx{0, 0, 255, 255};
constexpr Rgba8 kBlackPx{0, 0, 0, 255};

class OffscreenTest : public ::testing::Test {
 protected:
  OffscreenTest() : off_(64, 64) {}
  void SetUp() override {
    // A failed assertion here in SetUp keeps the test body from running on an unusable canvas.
    ASSERT_TRUE(off_.ok()) << off_.error();
    off_.canvas().Clear(kBlack);
  }
  // The right and bottom bounds are exclusive, so (0, 0, 64, 64) counts the whole surface.
  int CountNonBlack(int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += off_.PixelAt(x, y) == kBlackPx ? 0 : 1;
    }
    return count;
  }
  std::filesystem::path TempFile(const char* name) {
    // The process id keeps test processes that run at the same time from writing to the same file.
    return std::filesystem::temp_directory_path() /
           (std::string("chipfall_") + std::to_string(::getpid()) + "_" + name);
  }
  OffscreenCanvas off_;
};

TEST_F(OffscreenTest, RectAndCircleFillTheirPixels) {
  Canvas& c = off_.canvas();
  // Covers x 4 to 23 and y 4 to 13, so (23, 13) is its last pixel and (24, 14) the first one past
  // the corner.
  c.FillRect({4, 4, 20, 10}, kRed);
  c.FillCircle({44, 44}, 12, kBlue);
  EXPECT_EQ(off_.PixelAt(5, 5), kRedPx);
  EXPECT_EQ(off_.PixelAt(23, 13), kRedPx);
  EXPECT_EQ(off_.PixelAt(24, 14), kBlackPx);
  EXPECT_EQ(off_.PixelAt(44, 44), kBluePx);
  EXPECT_EQ(off_.PixelAt(44, 34), kBluePx);           // inside, near the top edge
  // Nine across and nine down is about 12.7 from the centre, just beyond the radius of 12; a
  // square would have covered it.
  EXPECT_EQ(off_.PixelAt(44 + 9, 44 + 9), kBlackPx);  // outside along the diagonal
  EXPECT_EQ(off_.PixelAt(2, 60), kBlackPx);
}

TEST_F(OffscreenTest, RingIsHollowAndPolygonAndLineFill) {
  Canvas& c = off_.canvas();
  c.StrokeCircle({20, 20}, 14, 3, kWhite);
  EXPECT_EQ(off_.PixelAt(20, 20), kBlackPx);
  EXPECT_EQ(off_.PixelAt(20, 7), (Rgba8{255, 255, 255, 255}));
  // The slanted edge runs along x + y = 102: (44, 44) sums to 88 and is inside, (60, 60) sums to
  // 120 and is outside.
  const Vec2 triangle[] = {{40, 40}, {62, 40}, {40, 62}};
  c.FillPolygon(triangle, kRed);
  EXPECT_EQ(off_.PixelAt(44, 44), kRedPx);
  EXPECT_EQ(off_.PixelAt(60, 60), kBlackPx);
  c.DrawLine({2, 60}, {30, 60}, 3, kBlue);
  EXPECT_EQ(off_.PixelAt(16, 60), kBluePx);
  EXPECT_EQ(off_.PixelAt(16, 55), kBlackPx);
}

TEST_F(OffscreenTest, TrianglesInterpolateVertexColours) {
  // Two triangles share the diagonal from (64, 0) to (0, 64). Both top corners are red and both
  // bottom ones blue, so colour depends on height alone and the middle row is about half of each.
  const CanvasVertex v[] = {{{0, 0}, kRed},  {{64, 0}, kRed},   {{0, 64}, kBlue},
                            {{64, 0}, kRed}, {{64, 64}, kBlue}, {{0, 64}, kBlue}};
  off_.canvas().FillTriangles(v);
  const Rgba8 top = off_.PixelAt(32, 2);
  const Rgba8 middle = off_.PixelAt(32, 32);
  const Rgba8 bottom = off_.PixelAt(32, 61);
  EXPECT_GT(top.r, 230);
  EXPECT_GT(bottom.b, 230);
  EXPECT_GT(middle.r, 90);
  EXPECT_LT(middle.r, 170);
  EXPECT_GT(middle.b, 90);
  EXPECT_LT(middle.b, 170);
}

TEST_F(OffscreenTest, ClipAndTransformNest) {
  Canvas& c = off_.canvas();
  c.PushTransform({8, 8}, 4);  // board units of 4 px from (8, 8)
  c.PushClip({0, 0, 2, 2});    // 8..16 in pixels
  // Far larger than the clip, so the edges seen afterwards come from the clip and not from the
  // rectangle.
  c.FillRect({-10, -10, 40, 40}, kRed);
  // In pixels this is 28..36, which shares nothing with 8..16. Had the inner clip replaced the
  // outer one, blue would show.
  c.PushClip({5, 5, 2, 2});  // outside the enclosing clip: nothing
  c.FillRect({-10, -10, 40, 40}, kBlue);
  c.PopClip();
  c.PopClip();
  c.FillCircle({10, 10}, 1, kBlue);  // centre at 48, 48, radius 4 px
  c.PopTransform();
  EXPECT_EQ(off_.PixelAt(8, 8), kRedPx);
  EXPECT_EQ(off_.PixelAt(15, 15), kRedPx);
  EXPECT_EQ(off_.PixelAt(16, 16), kBlackPx);
  EXPECT_EQ(off_.PixelAt(7, 7), kBlackPx);
  EXPECT_EQ(off_.PixelAt(48, 48), kBluePx);
  EXPECT_EQ(off_.PixelAt(54, 48), kBlackPx);
  // Unbalanced pops are reported, not fatal.
  LogCapture log;
  c.PopClip();
  c.PopTransform();
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(OffscreenTest, TextDrawsInsideItsMeasuredBox) {
  Canvas& c = off_.canvas();
  // Measured with the same size and final flag as the Text call below, otherwise the box would not
  // belong to the drawn text.
  const Vec2 size = c.MeasureText("Hi", 20, true);
  EXPECT_GT(size.x, 10.0f);
  EXPECT_GT(size.y, 15.0f);
  EXPECT_GT(c.MeasureText("Hello", 20).x, c.MeasureText("Hi", 20).x);
  c.Text("Hi", {32, 32}, 20, kWhite, TextAlignH::Center, TextAlignV::Middle, true);
  // The box is widened by a pixel or so on each side to allow for rounding and soft glyph edges.
  const int x0 = static_cast<int>(32 - size.x / 2) - 1;
  const int y0 = static_cast<int>(32 - size.y / 2) - 1;
  const int x1 = static_cast<int>(32 + size.x / 2) + 2;
  const int y1 = static_cast<int>(32 + size.y / 2) + 2;
  const int inside = CountNonBlack(x0, y0, x1, y1);
  EXPECT_GT(inside, 20);
  // Equal counts for the box and the whole surface prove that no pixel fell outside.
  EXPECT_EQ(CountNonBlack(0, 0, 64, 64), inside);
}

TEST_F(OffscreenTest, MissingFontDrawsBoxesAndWarnsOnce) {
  LogCapture log;
  SdlCanvas& c = off_.canvas();
  c.SetFontFolders({"/nonexistent-font-folder"});
  EXPECT_FALSE(c.hasFont());
  c.Text("AB", {4, 4}, 16, kWhite);
  c.Text("C D", {4, 30}, 16, kWhite);
  // Two Text calls but one warning: a missing font must not fill the log on every draw.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("/nonexistent-font-folder", LogLevel::Warning));
  EXPECT_GT(CountNonBlack(4, 4, 30, 24), 40);
  EXPECT_EQ(CountNonBlack(40, 0, 64, 24), 0);
  const Vec2 size = c.MeasureText("AB", 16);
  EXPECT_GT(size.x, 10.0f);
  EXPECT_GT(size.y, 10.0f);
  // The font comes back when a folder with it is given.
  c.SetFontFolders(FontSearchFolders());
  EXPECT_TRUE(c.hasFont());
}

TEST_F(OffscreenTest, SavesAPngThatStartsWithTheSignature) {
  off_.canvas().FillRect({0, 0, 32, 64}, kRed);
  const std::filesystem::path path = TempFile("shot.png");
  std::string error;
  ASSERT_TRUE(off_.SavePng(path.string(), &error)) << error;
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration; the empty braces
  // make the end-of-stream iterator.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "\x89PNG\r\n\x1a\n");
  std::filesystem::remove(path);
  EXPECT_FALSE(off_.SavePng("/nonexistent-dir/shot.png", &error));
  EXPECT_FALSE(error.empty());
}

TEST(Offscreen, BadSizesAreRefused) {
  // Zero, negative and oversized dimensions. The canvas object still exists after a refusal, so
  // its reads and saves must fail quietly.
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
    OffscreenCanvas off(w, h);
    EXPECT_FALSE(off.ok());
    EXPECT_FALSE(off.error().empty());
    EXPECT_EQ(off.PixelAt(0, 0), Rgba8{});
    EXPECT_FALSE(off.SavePng("/tmp/never.png"));
  }
}

TEST(Offscreen, HighDpiDrawsAtDevicePixels) {
  OffscreenCanvas off(32, 32, 2.0f);
  ASSERT_TRUE(off.ok());
  EXPECT_EQ(off.pixelWidth(), 64);
  EXPECT_FLOAT_EQ(off.canvas().Width(), 32.0f);
  off.canvas().Clear(kBlack);
  // Logical 16..32 becomes device 32..64 at scale 2. PixelAt takes device pixels, so 33 is inside
  // and 31 outside.
  off.canvas().FillRect({16, 16, 16, 16}, kRed);
  EXPECT_EQ(off.PixelAt(33, 33), kRedPx);
  EXPECT_EQ(off.PixelAt(31, 31), kBlackPx);
}

TEST(PngWriter, ChecksumsMatchKnownValues) {
  const std::string text = "123456789";
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  // These are the standard check values for the digits 1 to 9. The low half of the Adler sum can
  // be done by hand: 1 + 477 = 478 = 0x01DE.
  EXPECT_EQ(Crc32(data, text.size()), 0xCBF43926u);
  EXPECT_EQ(Adler32(data, text.size()), 0x091E01DEu);
}

TEST(PngWriter, EncodedImageDecodesToTheSamePixels) {
  // Wide enough that the pixel data spans more than one stored deflate block.
  const int w = 300;
  const int h = 70;
  // 300 * 70 * 4 = 84000 bytes, while a stored deflate block holds at most 65535.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  // Mixing two step rates keeps rows from looking alike, so a shifted or swapped row would not go
  // unnoticed.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
  const std::vector<uint8_t> png = EncodePng(w, h, rgba.data(), static_cast<size_t>(w) * 4);
  // Stored blocks do not compress, so headers and checksums make the file larger than the pixels.
  ASSERT_GT(png.size(), rgba.size());
  EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
  EXPECT_TRUE(EncodePng(0, 5, rgba.data(), 0).empty());
#ifdef CHIPFALL_HAVE_SDL_IMAGE
  // SDL reads straight from png's memory without copying, so the vector must outlive the load. The
  // 1 passed below makes IMG_Load_RW close rw, even on failure.
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks its own pixel format; RGBA32 gives R, G, B, A byte order on any machine.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(converted, nullptr);
  ASSERT_EQ(converted->w, w);
  ASSERT_EQ(converted->h, h);
  bool same = true;
  for (int y = 0; y < h && same; ++y) {
    // Rows are compared one by one because the surface's pitch may include padding after the 1200
    // bytes of pixels.
    const auto* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
    same = std::equal(row, row + w * 4, rgba.begin() + static_cast<ptrdiff_t>(y) * w * 4);
  }
  // Freed before the expectation; the result is kept in a bool until then.
  SDL_FreeSurface(converted);
  EXPECT_TRUE(same);
#endif
}

}  // namespace
}  // namespace chipfall::sdl

namespace chipfall::sdl {
namespace {

TEST(OffscreenScene, DemoSceneRendersAndSaves) {
  OffscreenCanvas off(270, 480, 2.0f);
  ASSERT_TRUE(off.ok());
  // Starts before the drawing, so a warning from any step of the scene, such as an unbalanced
  // clip, fails the test.
  LogCapture log;
  PointerState pointer;
  pointer.isInside = true;
  pointer.position = {100, 100};
  DrawDemoScene(off.canvas(), 0.5f, pointer);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(off.PixelAt(0, 0).a, 255);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "chipfall_demo_scene.png";
  EXPECT_TRUE(off.SavePng(path.string()));
}

}  // namespace
}  // namespace chipfall::sdl
