// Runs the real `chipfall` program, as players and tools do, and collects what it prints.
#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace chipfall::test {

struct ProgramOutput {
  int status = -1;
  std::string out;
};

/// Runs `chipfall ARGS` (arguments already quoted for the shell); standard error is dropped,
/// or collected after standard output with `withErrors`.
inline ProgramOutput RunChipfall(const std::string& args, bool withErrors = false) {
  ProgramOutput r;
  std::string command =
      std::string("'") + CHIPFALL_BINARY + "' " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace chipfall::test
