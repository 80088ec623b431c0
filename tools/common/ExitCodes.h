#pragma once
// What the tools' exit codes mean, the same in every tool.
namespace qvtools {

inline constexpr int kExitDone = 0;      // the work is done (also --help and --version)
inline constexpr int kExitFailure = 1;   // a failure while running: an output not written
inline constexpr int kExitBadInput = 2;  // a bad command line or a bad input file

}  // namespace qvtools
