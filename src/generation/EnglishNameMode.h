#pragma once

#include "generation/GenerationOutput.h"
#include "generation/GenerationRequest.h"

#include <optional>
#include <string>

namespace quelmo {

// Why "生成" of the English page must not run: "请输入姓氏" for an empty
// family-name box, "请输入名字" for a given name that is empty or holds no
// character (spaces only). None when the run may go ahead.
std::optional<GenerationMessage> englishInputProblem(const GenerationRequest& request);

// The English index key of a pinyin initial (lower case): a→i, c→s, j→g,
// k→ch, o→a, q→ch, x→sh, y→e, z→th; every other initial is its own key. The
// mapping is applied once.
std::string englishKeyOfInitial(const std::string& initial);

// The initial of a character's reading: its 声母 in lower case, else the first
// letter of its 拼音1 (a tone-marked vowel counts as the plain letter).
std::string pinyinInitial(const std::string& gbkInitialColumn, const std::string& gbkPinyin1);

} // namespace quelmo
