// One run of the generator over a manifest: what is out of date is made again, in parallel.
#pragma once

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace gen {

struct BuildOptions {
  std::string manifest;  // folder of manifest files
  std::string out;       // the asset root to fill
  std::string source;    // the repository root (the generator's own code is hashed from there)
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  bool force = false;    // make everything again
  std::string only;      // make only outputs whose path holds this text (no clean-up, no index)
};

struct BuildReport {
  size_t made = 0, upToDate = 0, removed = 0, failed = 0;
  std::vector<std::string> errors;  // manifest problems and failed outputs
  double seconds = 0;
  bool ok() const { return failed == 0 && errors.empty(); }
};

// Brings the asset root up to date with the manifest, writes "index.json" (every output with its size or
// length) and removes outputs no entry names any more.
BuildReport buildAssets(const BuildOptions& opt);

// The hidden file beside an output that holds its recipe hash.
std::string sidecarPath(const std::string& output);

}  // namespace gen
