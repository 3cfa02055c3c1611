// Entry point of the `chipfall` program: parses the command line and runs a subcommand.
#include "app/commands.h"

int main(int argc, char** argv) {
  return chipfall::RunCommandLine(argc, argv);
}
