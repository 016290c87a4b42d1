#pragma once

// The five-element attribute (五行属性) of a character.

#include <string>

namespace namedata {

// The element by meaning, from the Kangxi radical number of the traditional
// form; empty when the radical carries no element.
std::string elementByRadical(int kangxiRadical);

// The element by sound, from the initial of the name reading (the
// traditional 五音 of the initials); 土 for no initial, y and w.
std::string elementByInitial(const std::string& initial);

// By radical where it has an element, otherwise by initial.
std::string elementOf(int kangxiRadical, const std::string& initial);

} // namespace namedata
