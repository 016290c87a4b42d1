#include "OpenccConverter.h"

#include <opencc.h>

namespace namedata {

namespace {

std::string lastOpenccError()
{
    const char* message = opencc_error();
    return message && *message ? message : "unknown OpenCC error";
}

} // namespace

OpenccConverter::~OpenccConverter()
{
    if (handle_)
        opencc_close(handle_);
}

bool OpenccConverter::open(const std::filesystem::path& config, std::string& error)
{
    if (handle_) {
        opencc_close(handle_);
        handle_ = nullptr;
    }
    if (!std::filesystem::is_regular_file(config)) {
        error = "missing " + config.string();
        return false;
    }
    // The C interface keeps OpenCC's exceptions inside the library and
    // signals failure with the handle value -1.
    opencc_t handle = opencc_open(config.c_str());
    if (handle == reinterpret_cast<opencc_t>(-1) || handle == nullptr) {
        error = "cannot open " + config.string() + ": " + lastOpenccError();
        return false;
    }
    handle_ = handle;
    return true;
}

bool OpenccConverter::convert(const std::string& utf8, std::string& out, std::string& error) const
{
    if (!handle_) {
        error = "OpenCC is not open";
        return false;
    }
    char* converted = opencc_convert_utf8(handle_, utf8.data(), utf8.size());
    if (!converted) {
        error = "OpenCC conversion failed: " + lastOpenccError();
        return false;
    }
    out.assign(converted);
    opencc_convert_utf8_free(converted);
    return true;
}

} // namespace namedata
