#pragma once

#include <string>
#include <string_view>

namespace quelmo {

// The files the program writes for the user hold names the user typed and
// chose (report pages, exported lists, the settings): they are readable by
// their owner only, in folders only the owner may enter.

// Creates `dir` and every folder above it that is missing, each new one with
// mode 0700; a folder that exists keeps its mode. True when `dir` is a
// folder at the end.
bool makePrivateDirectories(const std::string& dir);

// Writes `bytes` as the whole content of `path`, a file of mode 0600 (an
// existing one is made 0600 too), creating missing folders as
// makePrivateDirectories does. The bytes go to a new file beside it that is
// then renamed over `path`: a reader sees the old file or the new one, and a
// symbolic link at `path` is replaced, never written through. False, with
// the system's reason in `why` when given, when it could not be written.
bool writePrivateFile(const std::string& path, std::string_view bytes, std::string* why = nullptr);

} // namespace quelmo
