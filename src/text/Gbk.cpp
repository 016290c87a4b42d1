#include "text/Gbk.h"

#include <cerrno>
#include <iconv.h>

namespace quelmo {
namespace {

// iconv descriptors keep shift state and are not safe to share between
// threads; one pair per thread avoids both a lock and an iconv_open per call.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return cd_; }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence starting at p (bounded by n), or 0 when the
// bytes there are not a well-formed sequence.
size_t utf8SequenceLength(const unsigned char* p, size_t n)
{
    unsigned char c = p[0];
    size_t len;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4;
    else
        return 0;
    if (len > n)
        return 0;
    for (size_t i = 1; i < len; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    if (c == 0xE0 && p[1] < 0xA0)
        return 0; // overlong
    if (c == 0xED && p[1] > 0x9F)
        return 0; // surrogate
    if (c == 0xF0 && p[1] < 0x90)
        return 0; // overlong
    if (c == 0xF4 && p[1] > 0x8F)
        return 0; // beyond U+10FFFF
    return len;
}

// Runs the conversion. onIllegal decides what an unconvertible input sequence
// becomes: it returns how many input bytes to skip and appends a replacement,
// or returns 0 to give up on the whole text.
template <typename OnIllegal>
std::string convert(Converter& conv, std::string_view in, OnIllegal onIllegal)
{
    if (in.empty() || !conv.valid())
        return {};
    iconv(conv.handle(), nullptr, nullptr, nullptr, nullptr);

    std::string out;
    out.reserve(in.size() * 3 / 2 + 8);
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(conv.handle(), &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): always make
        // progress or stop, so bad input can never loop.
        size_t skip = onIllegal(reinterpret_cast<const unsigned char*>(src), srcLeft, out);
        if (skip == 0 || skip > srcLeft)
            return {};
        src += skip;
        srcLeft -= skip;
        iconv(conv.handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

} // namespace

std::string utf8ToGbk(std::string_view utf8)
{
    thread_local Converter conv("GBK", "UTF-8");
    return convert(conv, utf8, [](const unsigned char* p, size_t n, std::string& out) -> size_t {
        size_t len = utf8SequenceLength(p, n);
        if (len == 0)
            return 0; // not UTF-8 at all
        out.push_back('?');
        return len;
    });
}

std::string gbkToUtf8(std::string_view gbk)
{
    thread_local Converter conv("UTF-8", "GBK");
    // Every GBK code maps to Unicode, so an illegal sequence means the input
    // is not GBK text.
    return convert(conv, gbk, [](const unsigned char*, size_t, std::string&) -> size_t { return 0; });
}

} // namespace quelmo
