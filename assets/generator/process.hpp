// Child processes for the sound tools, started directly (never through a shell), so spoken words pass as
// plain arguments whatever characters they hold.
#pragma once

#include <string>
#include <vector>

namespace gen {

// Runs argv[0] (looked up on PATH) with the arguments and waits; the exit status, or -1 when it did not start.
// Output goes to /dev/null unless a file is named for it.
int runProgram(const std::vector<std::string>& argv, const std::string& stdoutFile = "");

// True when the program can be found on PATH.
bool haveProgram(const std::string& name);

}  // namespace gen
