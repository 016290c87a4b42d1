#pragma once

// The rules that turn the complete Tang poems into the poems parents know:
// the standard texts of 唐诗三百首, corrections from 御定全唐诗, the titles the
// poems are known by, one name per poet. The importer (PoemImporter.cpp)
// reads the files; everything that decides is here, so it can be tested on a
// few lines without the packages.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace namedata {

// The text without the editors' notes in round brackets, such as
// "(明年 一作：年年)" or "（一作「州」）", and without the blanks left before
// them. Notes are variants, not part of the poem.
std::string withoutNotes(const std::string& utf8);

// How far two poem texts agree, from 0 to 1: the share of positions, counted
// in Chinese characters only (punctuation and notes ignored), that hold the
// same character, over the longer text. Two editions of one poem agree at
// 0.8 or more; different poems of one poet rarely above 0.2.
double textAgreement(const std::string& a, const std::string& b);

// The standard text with the punctuation of the collection's record where
// both have their marks at the same places: the poetry page breaks lines at
// "。", and the school editions end some lines with "，" or "？" where the
// collection has "。". Where the places differ, the standard text stays as it
// is.
std::string withRecordPunctuation(const std::string& standard, const std::string& record);

// A title as the poem list shows it: no quotation marks at all and no
// bracket without its partner (the collection has 凉州词二首” 一), no blanks at
// the ends, and the part of a poem in several parts named as such:
// "古风二首 一" becomes "古风二首 其一".
std::string cleanTitle(const std::string& utf8);

// The names under which the school editions list one poem: "早發白帝城 /
// 白帝下江陵" and "感遇·幽人歸獨臥" give each name, with and without its
// part after "·".
std::vector<std::string> titleVariants(const std::string& chapter, const std::string& subchapter);

// True when a poet's name stands for no known person (无名氏, 佚名, 无名僧,
// 南唐失名僧 …): such poets come last in the poet list.
bool isUnknownPoet(const std::string& utf8);

// A tab-separated table of our own under data/poems/: lines of exactly
// `columns` cells after the header; "#" lines and blank lines skipped. Lines
// with another number of cells are reported in `bad` (1-based line numbers).
std::vector<std::vector<std::string>> readPoemTable(const std::string& text, size_t columns, std::vector<size_t>& bad);

} // namespace namedata
