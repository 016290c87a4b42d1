#pragma once

#include <string>

namespace quelmo {

// The generation character (辈份) shared by all children of one generation:
// which character of the full name is fixed (the family name is the first)
// and the fixed text of each position. The two texts are kept apart so that
// switching the position does not lose the other one. Holds GBK text.
struct GenerationCharRule {
    enum class Position { None, Second, Third };

    Position position = Position::None;
    std::string secondText;
    std::string thirdText;

    bool active() const { return position != Position::None; }

    // The text generation has to place, empty when no rule is set.
    const std::string& fixedText() const
    {
        static const std::string none;
        switch (position) {
        case Position::Second: return secondText;
        case Position::Third: return thirdText;
        case Position::None: break;
        }
        return none;
    }
};

} // namespace quelmo
