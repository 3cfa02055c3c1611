// Subcommand table of the `chipfall` program.
#include "app/commands.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace chipfall {

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Chipfall, a match-three puzzle game"};
  app.require_subcommand(0, 1);
  auto* play = app.add_subcommand("play", "play the game in a window");
  CLI11_PARSE(app, argc, argv);
  if (app.get_subcommands().empty() || play->parsed()) {
    std::cout << "Chipfall: the window front end is not built yet.\n";
  }
  return 0;
}

}  // namespace chipfall
