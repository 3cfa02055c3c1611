// Drawing one frame of the game in the software renderer at 540x960: a 9x9 board with its HUD,
// and the time from a new game world to the first drawn frame of the map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_world.h"
#include "app/headless_game.h"
#include "app/view/game_view.h"
#include "platform/frame_loop.h"
#include "platform/sdl/sdl_offscreen.h"
#include "presentation/ui_assistant.h"

namespace chipfall {
namespace {

/// A 9x9 level of plain chips with generators on the top row.
std::string NineByNine() {
  std::string t =
      "<level type=\"SwapRule\" bonus=\"BombsBonus\" number=\"1\" deep=\"0\" deepHeight=\"12\" "
      "color=\"5\" size=\"(9, 9)\" star1=\"1000\" star2=\"2000\" star3=\"3000\" moves=\"25\" "
      "path=\"Main\" physic=\"\">\n<parameters/>\n<goals><goal type=\"StarsGoal\"/></goals>\n"
      "<extensions/>\n<slots>\n";
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      t += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
           ")\"><c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" coord=\"(0, 0)\" "
           "color=\"100\"></p></c>";
      if (y == 8) t += "<c name=\"Generator\" type=\"2\"/>";
      t += "</slot>\n";
    }
  return t + "</slots>\n<bigObjects/>\n</level>\n";
}

void BM_DrawBoardFrame(benchmark::State& state) {
  auto file = std::filesystem::temp_directory_path() / "chipfall_bench_9x9.xml";
  std::ofstream(file) << NineByNine();
  HeadlessGame game(HeadlessGame::Options{});
  auto design = game.FindLevel(file.string(), nullptr);
  if (!design) {
    state.SkipWithError("the 9x9 level cannot be read");
    return;
  }
  game.Start(*design);
  game.RunUntilWaiting();
  sdl::OffscreenCanvas canvas(540, 960);
  GameView view;
  for (auto _ : state) {
    canvas.canvas().BeginFrame();
    view.Draw(canvas.canvas());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_DrawBoardFrame)->Unit(benchmark::kMillisecond);

void BM_StartToFirstMapFrame(benchmark::State& state) {
  for (auto _ : state) {
    GameWorld world(GameWorldOptions{});
    world.StartLoading();
    for (int i = 0; i < 600; ++i) {
      const auto* page = UIAssistant::main->GetCurrentPage();
      if (page && page->name == "LevelList") break;
      FrameLoop::Step();
    }
    sdl::OffscreenCanvas canvas(540, 960);
    GameView view;
    view.Draw(canvas.canvas());
    benchmark::DoNotOptimize(canvas.PixelAt(10, 10));
  }
}
BENCHMARK(BM_StartToFirstMapFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipfall

BENCHMARK_MAIN();
