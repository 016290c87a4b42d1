#pragma once

// Chinese transliteration of English given names in the manner of the Xinhua
// English-to-Chinese transliteration table: the name's sounds are cut into
// syllables of one consonant and one vowel (a vowel may close on n), every
// syllable is looked up in a consonant-by-vowel table, and a consonant that
// has no vowel of its own gets the table's stand-alone character (斯, 克, 尔 …).
// Female names use the customary female characters (娜, 莎, 丽, 娅 …).

#include <string>
#include <string_view>
#include <vector>

namespace namedata {

// One sound of the name. Consonants: p b t d k g f v th dh s z sh zh ch j h
// m n ng l r w y ts x. Vowels: a e i o u er (schwa), ai ei au ou oi.
using Phoneme = std::string;

bool isVowelPhoneme(const Phoneme& p);

// The sounds of an IPA transcription such as "/ˈdʒɒn.ə.θən/". Stress marks,
// length marks, syllable dots, slashes and brackets are ignored. Returns false
// (and leaves out empty) when the text holds a symbol the table cannot place,
// so the caller falls back to the spelling.
bool phonemesFromIpa(std::string_view ipaUtf8, std::vector<Phoneme>& out);

// The sounds guessed from an English spelling (letters only, any case): rules
// for the common digraphs, soft c and g, silent final e and doubled letters.
std::vector<Phoneme> phonemesFromSpelling(std::string_view name);

enum class TransliterationStyle { Neutral, Female };

// The Chinese form (UTF-8) of a sound sequence. spelling is the name as
// written; its first letter decides how an opening schwa is written (Amanda
// 阿…, Elaine 埃…), and a final schwa written "a" is read as a (Emma …玛).
std::string transliterate(const std::vector<Phoneme>& sounds, std::string_view spelling,
                          TransliterationStyle style);

// Every character the table can produce, for judging whether a dictionary
// word looks like a transliteration.
const std::u32string& transliterationCharacters();

} // namespace namedata
