// The subcommands of the `chipfall` program (play, run, check, shot, sim).
#pragma once

namespace chipfall {

/// Parses argv and runs the chosen subcommand; returns the process exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace chipfall
