#pragma once
// ZMT_PRGM: runs the one job that ZEITOMAT.EXE left in ZMT_PRGM.CFG, then starts ZEITOMAT.EXE
// again in its own place.

namespace launcher {

// The whole program, once from top to bottom. Every failure passes over the step in which it
// happened. Ends by ZEITOMAT.EXE taking its place, or, when that start fails, through
// ExitProgram.
void RunLauncher();

}  // namespace launcher
