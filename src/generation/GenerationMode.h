#pragma once

namespace quelmo {

// The naming mode of a run: the radio button selected on the mode-selection
// page when the run starts.
enum class GenerationMode {
    Classic,         // 经典起名
    HighScore,       // 高分起名
    SuperAuspicious, // 超吉起名
    Poetry,          // 诗词起名
    Combination,     // 组合起名
    PetName,         // 起小名
    English,         // 起英文名
};

// True for the modes whose candidates are scored and listed as NameCandidate
// rows (all but classic and English).
inline bool isScoredMode(GenerationMode mode)
{
    return mode != GenerationMode::Classic && mode != GenerationMode::English;
}

} // namespace quelmo
