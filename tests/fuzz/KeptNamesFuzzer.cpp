// The kept-names value as any bytes: decoding, encoding and decoding again.

#include "app/SettingsStore.h"

#include <cstdint>
#include <string>

using namespace quelmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string value(reinterpret_cast<const char*>(data), size);
    const std::vector<KeptNameRecord> rows = decodeKeptNames(value);
    decodeKeptNames(encodeKeptNames(rows));
    return 0;
}
