#pragma once

#include "text/Gbk.h"

#include <cstddef>
#include <string>

namespace quelmo::test {

// The first n Chinese characters of GB2312 in code order, as UTF-8: a long
// text every character of which the combination mode keeps (its rows 16 on
// are filled without gaps).
inline std::string firstGb2312Chars(std::size_t n)
{
    std::string gbkText;
    for (std::size_t i = 0; i < n; ++i) {
        gbkText += static_cast<char>(0xB0 + i / 94);
        gbkText += static_cast<char>(0xA1 + i % 94);
    }
    return gbkToUtf8(gbkText);
}

} // namespace quelmo::test
