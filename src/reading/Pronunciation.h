#pragma once

#include <string>

namespace quelmo {

// The pronunciation of an English name: the dictionary's search page for the
// name holds a link to its recording, found between two markers.

// The link that precedes the recording's address, and the address's end.
inline constexpr const char* pronunciationStartMarker = "<a href=\"#\" url=\"";
inline constexpr const char* pronunciationEndMarker = ".mp3";

// The text after the first start marker, up to the next start marker, cut
// at the first end marker (the whole piece when there is none). Empty when
// the start marker does not occur.
std::string cutBetween(const std::string& text, const std::string& startMarker, const std::string& endMarker);

// The search page of `name` at the dictionary `host` ("host", "host:port" or
// a whole "http://host:port" base): path "/s", query "wd=" + name. Empty
// when the host is empty or the name is not plain ASCII letters, hyphens
// and apostrophes (the English list holds nothing else), so that nothing
// the name holds can change the address.
std::string pronunciationPageAddress(const std::string& host, const std::string& name);

// The recording's address found in a search page (UTF-8 bytes), ".mp3"
// included; empty when the page has no pronunciation link.
std::string recordingAddress(const std::string& pageUtf8);

} // namespace quelmo
