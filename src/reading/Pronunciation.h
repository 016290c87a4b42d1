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
// a whole "http://host:port" or "https://host:port" base): path "/s", query
// "wd=" + name. Empty when the host is empty or names another scheme, or the
// name is not plain ASCII letters, hyphens and apostrophes (the English list
// holds nothing else), so that nothing the name holds can change the
// address.
std::string pronunciationPageAddress(const std::string& host, const std::string& name);

// Whether the recording's address (absolute, as the page's link resolves)
// may be followed: the page is the dictionary's, but the address in it is
// whatever the page says, and the program fetches only from the dictionary
// the user set. It must be http or https (https only when the dictionary is
// set as https), on the dictionary's host, on the port set with it (or, set
// without one, the default port of its scheme), with no user name in it.
bool recordingOnDictionaryHost(const std::string& dictionaryHost, const std::string& recordingAddress);

// The recording's address found in a search page (UTF-8 bytes), ".mp3"
// included; empty when the page has no pronunciation link.
std::string recordingAddress(const std::string& pageUtf8);

} // namespace quelmo
