#pragma once

// English names indexed by the keys that pinyin initials map to, in table
// order, for the English-mode tests (UTF-8 SQL added to the fixture rows).
// One index is written in capitals. The fixture's own rows (EIndex2 "Ad"
// and the like) match no key.

namespace quelmo::test {

inline const char* englishNameRowsSql()
{
    return
    "INSERT INTO ND_EName VALUES (101, 'm', '', 'Michael', '7', 1, '迈克尔', 'Michael', '希伯来语', '像神的人');\n"
    "INSERT INTO ND_EName VALUES (102, 'm', '', 'Mary', '4', 2, '玛丽', 'Mary', '希伯来语', '苦涩的');\n"
    "INSERT INTO ND_EName VALUES (103, 'M', '', 'Martin', '6', 1, '马丁', 'Martin', '拉丁语', '战神的');\n"
    "INSERT INTO ND_EName VALUES (104, 's', 'sh', 'Shawn', '5', 1, '肖恩', 'Shawn', '爱尔兰语', '上帝仁慈');\n"
    "INSERT INTO ND_EName VALUES (105, 's', '', 'Samuel', '6', 1, '塞缪尔', 'Samuel', '希伯来语', '神之名');\n"
    "INSERT INTO ND_EName VALUES (106, 'z', 'zh', 'Zharko', '6', 1, '扎尔科', 'Zharko', '斯拉夫语', '炽热的');\n"
    "INSERT INTO ND_EName VALUES (107, 'i', '', 'Ian', '3', 1, '伊恩', 'Ian', '苏格兰语', '上帝仁慈');\n"
    "INSERT INTO ND_EName VALUES (108, 'a', '', 'Andrew', '6', 1, '安德鲁', 'Andrew', '希腊语', '勇敢的');\n"
    "INSERT INTO ND_EName VALUES (109, 'i', '', 'Isaac', '5', 1, '艾萨克', 'Isaac', '希伯来语', '欢笑');\n"
    "INSERT INTO ND_EName VALUES (110, 'm', '', 'Morgan', '6', 3, '摩根', 'Morgan', '威尔士语', '海边的');\n"
    "INSERT INTO ND_EName VALUES (111, 't', 'th', 'Thomas', '6', 1, '托马斯', 'Thomas', '阿拉姆语', '双生子');\n"
    "INSERT INTO ND_EName VALUES (112, 'c', 'ch', 'Charles', '7', 1, '查尔斯', 'Charles', '德语', '自由人');\n"
    "INSERT INTO ND_EName VALUES (113, 'c', '', 'Carl', '4', 1, '卡尔', 'Carl', '德语', '自由人');\n"
    "INSERT INTO ND_EName VALUES (114, 'g', '', 'George', '6', 1, '乔治', 'George', '希腊语', '农夫');\n"
    "INSERT INTO ND_EName VALUES (115, 'e', '', 'Ethan', '5', 1, '伊桑', 'Ethan', '希伯来语', '坚定的');\n"
    // 才 reads cái: its initial c maps to s.
    "INSERT INTO ND_CNWord VALUES (9001, 25165, '才', '才', '才', 3, 3, 'cái', '', 'c', 'ai', '才', '金', "
    "'fte', '', '');\n";
}

} // namespace quelmo::test
