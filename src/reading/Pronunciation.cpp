#include "reading/Pronunciation.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace quelmo {

std::string cutBetween(const std::string& text, const std::string& startMarker, const std::string& endMarker)
{
    if (startMarker.empty())
        return {};
    const size_t start = text.find(startMarker);
    if (start == std::string::npos)
        return {};
    const size_t from = start + startMarker.size();
    size_t to = text.find(startMarker, from);
    if (to == std::string::npos)
        to = text.size();
    const std::string piece = text.substr(from, to - from);
    if (endMarker.empty())
        return piece;
    return piece.substr(0, piece.find(endMarker));
}

namespace {

// An address split as far as the checks need it. Hosts are compared in
// lower case; a port is digits only.
struct Address {
    std::string scheme; // "http" or "https"
    std::string host;
    std::string port;   // empty: none written
};

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The setting as written: blanks around it and slashes at its end dropped.
std::string trimmedBase(const std::string& host)
{
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    std::string base = host;
    while (!base.empty() && blank(base.back()))
        base.pop_back();
    base.erase(base.begin(), std::find_if(base.begin(), base.end(), [&](unsigned char c) { return !blank(c); }));
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

// "scheme://host[:port][/...]" with scheme http or https; without a scheme
// `defaultScheme` is taken, or (when it is empty) the address is refused.
// Anything unusual in the host part (a user name, a backslash, a character
// a host name does not have) refuses it.
std::optional<Address> splitAddress(const std::string& text, const char* defaultScheme)
{
    Address a;
    std::string rest;
    const size_t colon = text.find("://");
    if (colon == std::string::npos) {
        if (!*defaultScheme)
            return std::nullopt;
        a.scheme = defaultScheme;
        rest = text;
    } else {
        a.scheme = lower(text.substr(0, colon));
        rest = text.substr(colon + 3);
    }
    if (a.scheme != "http" && a.scheme != "https")
        return std::nullopt;
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string hostPort = authority;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const size_t close = hostPort.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        a.host = hostPort.substr(0, close + 1);
        hostPort = hostPort.substr(close + 1);
        if (!hostPort.empty() && hostPort.front() != ':')
            return std::nullopt;
        if (!hostPort.empty())
            a.port = hostPort.substr(1);
    } else {
        const size_t portAt = hostPort.find(':');
        a.host = hostPort.substr(0, portAt);
        if (portAt != std::string::npos)
            a.port = hostPort.substr(portAt + 1);
    }
    // A name or an IPv4 address; an IPv6 address in brackets.
    const bool bracketed = a.host.size() > 2 && a.host.front() == '[';
    const std::string_view inner =
        bracketed ? std::string_view(a.host).substr(1, a.host.size() - 2) : std::string_view(a.host);
    const bool hostOk = !inner.empty() && std::all_of(inner.begin(), inner.end(), [bracketed](unsigned char c) {
        return bracketed ? std::isxdigit(c) || c == ':' || c == '.' : std::isalnum(c) || c == '.' || c == '-';
    });
    const bool portOk = std::all_of(a.port.begin(), a.port.end(), [](unsigned char c) { return std::isdigit(c); })
        && a.port.size() <= 5;
    // "host:" with no port after the colon is no address either.
    if (!hostOk || !portOk || (a.port.empty() && !authority.empty() && authority.back() == ':'))
        return std::nullopt;
    a.host = lower(a.host);
    return a;
}

std::string effectivePort(const Address& a)
{
    if (!a.port.empty())
        return std::to_string(std::stoi(a.port));
    return a.scheme == "https" ? "443" : "80";
}

} // namespace

std::string pronunciationPageAddress(const std::string& host, const std::string& name)
{
    const std::string base = trimmedBase(host);
    if (base.empty() || name.empty() || !splitAddress(base, "http"))
        return {};
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '\'';
    });
    if (!plain)
        return {};
    return (base.find("://") == std::string::npos ? "http://" + base : base) + "/s?wd=" + name;
}

bool recordingOnDictionaryHost(const std::string& dictionaryHost, const std::string& recordingAddress)
{
    const std::optional<Address> dictionary = splitAddress(trimmedBase(dictionaryHost), "http");
    const std::optional<Address> recording = splitAddress(recordingAddress, "");
    if (!dictionary || !recording || dictionary->host != recording->host)
        return false;
    if (dictionary->scheme == "https" && recording->scheme != "https")
        return false;
    if (!dictionary->port.empty())
        return effectivePort(*recording) == effectivePort(*dictionary);
    return recording->port.empty() || effectivePort(*recording) == (recording->scheme == "https" ? "443" : "80");
}

std::string recordingAddress(const std::string& pageUtf8)
{
    const std::string start = pronunciationStartMarker;
    if (pageUtf8.find(start) == std::string::npos)
        return {};
    const std::string cut = cutBetween(pageUtf8, start, pronunciationEndMarker);
    if (cut.empty())
        return {};
    return cut + pronunciationEndMarker;
}

} // namespace quelmo
