#pragma once

#include <string>
#include <string_view>

namespace quelmo {

class NameDatabase;

// One row of ND_三才配置 composed for the report. Texts are GBK; detail is
// HTML whose texts from the table are escaped (see htmlEscape), the others
// are text.
struct TalentMeaning {
    std::string grade;       // 吉凶
    std::string overview;    // 解释一
    std::string detail;      // 1、总论:…<BR>2、性格:… through 12、老运:…
    std::string basicLuck;   // 对基础运的影响
    std::string successLuck; // 对成功运的影响
    std::string relations;   // 对人际关系的影响
    std::string personality; // 对性格的影响
};

// talents is the configuration text (GBK), such as 木火土. A configuration
// the table lacks gives an empty grade and empty texts (the detail keeps its
// labels).
std::string talentGrade(NameDatabase& db, std::string_view talents);
TalentMeaning talentMeaning(NameDatabase& db, std::string_view talents);

} // namespace quelmo
