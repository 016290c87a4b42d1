// The settings file as any bytes: reading every key must not fail, and a value
// written must read back as written (line breaks stored as blanks).

#include "app/SettingsStore.h"
#include "text/Gbk.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace quelmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/quelmo-settings-fuzz-" + std::to_string(::getpid()) + ".dat";
    static const std::string section = gbk("设置");
    static const char* const keys[] = {"姓氏", "性别", "名字个数", "组合的字", "英文名字", "评分名字", "名字记录"};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    for (const char* key : keys) {
        const std::string value = SettingsStore::readValue(path, section, gbk(key), "");
        settingsNumber(value);
        decodeKeptNames(value);
    }
    // The input's first line as a value of its own: printable text reads
    // back as written.
    const std::string value = bytes.substr(0, bytes.find_first_of("\r\n"));
    bool printable = value.size() <= SettingsStore::valueLimit;
    for (char c : value)
        printable = printable && static_cast<unsigned char>(c) >= 0x20;
    if (SettingsStore::writeValue(path, section, gbk("组合的字"), value) && printable) {
        const std::string back = SettingsStore::readValue(path, section, gbk("组合的字"), "");
        if (back != value)
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
