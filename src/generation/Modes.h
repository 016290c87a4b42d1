#pragma once

namespace quelmo {

class RunContext;

// The mode steps of a run, from the preparation to the finished list. Each
// returns false when the run was stopped on the way; the driver then ends the
// run without its end-of-run step.
bool runClassicMode(RunContext& ctx);         // ClassicMode.cpp
bool runHighScoreMode(RunContext& ctx);       // HighScoreMode.cpp
bool runSuperAuspiciousMode(RunContext& ctx); // SuperAuspiciousMode.cpp
bool runCombinationMode(RunContext& ctx);     // CombinationMode.cpp
bool runPoetryMode(RunContext& ctx);          // PoetryMode.cpp
bool runPetNameMode(RunContext& ctx);         // PetNameMode.cpp
bool runEnglishMode(RunContext& ctx);         // EnglishNameMode.cpp

} // namespace quelmo
