#include "app/KeptNames.h"

#include "app/SettingsStore.h"

#include "text/Gbk.h"

#include <string_view>

namespace quelmo {
namespace {

const std::string_view lineBreak = "\r\n";

// The pieces of s between separators, a separator being found only where a
// character starts: the second byte of a double-byte character may be ";"
// or "|" (亅 is 0x81 0x7C).
std::vector<std::string> splitAtSeparator(std::string_view s, char sep)
{
    std::vector<std::string> pieces;
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isGbkLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            cur.push_back(s[i]);
            cur.push_back(s[++i]);
            continue;
        }
        if (s[i] == sep) {
            pieces.push_back(std::move(cur));
            cur.clear();
            continue;
        }
        cur.push_back(s[i]);
    }
    pieces.push_back(std::move(cur));
    return pieces;
}

bool isGbkText(const std::string& text)
{
    // Conversion fails, and gives nothing, only for text that is not GBK.
    return text.empty() || !gbkToUtf8(text).empty();
}

} // namespace

const std::string& KeptNames::settingsKey()
{
    static const std::string key = gbk("名字记录");
    return key;
}

KeptNames KeptNames::decode(const std::string& value, bool* more)
{
    KeptNames names;
    names.records_ = decodeKeptNames(value, maxNames, more);
    // A damaged column could be neither shown nor written back as it was
    // read: it is dropped here, once, rather than differently by each user
    // of the list.
    for (KeptNameRecord& record : names.records_)
        for (std::string& column : record.columns)
            if (!isGbkText(column))
                column.clear();
    return names;
}

std::string KeptNames::encode() const
{
    return encodeKeptNames(records_);
}

KeptNames::Keep KeptNames::wouldKeep(const ListedName& name) const
{
    if (holds(name.fullName()))
        return Keep::AlreadyKept;
    if (records_.size() >= maxNames)
        return Keep::Full;
    return Keep::Kept;
}

KeptNames::Keep KeptNames::keep(const ListedName& name, const std::array<std::string, 6>& copied)
{
    if (const Keep verdict = wouldKeep(name); verdict != Keep::Kept)
        return verdict;
    KeptNameRecord record;
    record.columns[0] = storedName(name);
    for (size_t c = 0; c < copied.size(); ++c)
        record.columns[c + 1] = copied[c];
    records_.push_back(std::move(record));
    return Keep::Kept;
}

bool KeptNames::holds(std::string_view fullName) const
{
    for (const KeptNameRecord& record : records_)
        if (storedFullName(record.columns[0]) == fullName)
            return true;
    return false;
}

void KeptNames::append(KeptNameRecord record)
{
    records_.push_back(std::move(record));
}

bool KeptNames::replace(std::size_t index, KeptNameRecord record)
{
    if (index >= records_.size())
        return false;
    records_[index] = std::move(record);
    return true;
}

bool KeptNames::removable(std::size_t index) const
{
    return index < records_.size() && !records_[index].columns[0].empty();
}

bool KeptNames::remove(std::size_t index)
{
    if (!removable(index))
        return false;
    records_.erase(records_.begin() + std::ptrdiff_t(index));
    return true;
}

std::string KeptNames::rowNumber(std::size_t index)
{
    return std::to_string(index + 1);
}

ListedName KeptNames::name(std::size_t index) const
{
    return index < records_.size() ? splitStoredName(records_[index].columns[0]) : ListedName{};
}

std::string KeptNames::fullName(std::size_t index) const
{
    return index < records_.size() ? storedFullName(records_[index].columns[0]) : std::string();
}

std::string storedFullName(std::string_view storedName)
{
    // "\r" and "\n" are never the second byte of a double-byte character, so
    // the bytes can be searched as they are.
    std::string name;
    name.reserve(storedName.size());
    for (size_t at = 0;;) {
        const size_t found = storedName.find(lineBreak, at);
        name.append(storedName.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos)
            return name;
        at = found + lineBreak.size();
    }
}

std::string encodeKeptNames(const std::vector<KeptNameRecord>& rows)
{
    std::string value;
    // Column 1 holds family name, "\r\n" and given name; a break in any
    // column, stored as it is, would end the value in the file, so every
    // break becomes the blank that decoding turns back into "\r\n".
    for (const KeptNameRecord& row : rows) {
        value += withoutLineBreaks(row.columns[0]);
        for (size_t c = 1; c < row.columns.size(); ++c) {
            value += ';';
            value += withoutLineBreaks(row.columns[c]);
        }
        value += '|';
    }
    return value;
}

std::vector<KeptNameRecord> decodeKeptNames(const std::string& whole, std::size_t limit, bool* more)
{
    std::vector<KeptNameRecord> rows;
    // Only the first `limit` records are decoded: a value of millions of
    // tiny records would otherwise take gigabytes and half a minute. The
    // records end where the split below ends them: at a "|" that is not the
    // second byte of a double-byte character (a blank, which becomes "\r\n"
    // below, is never such a byte, so the ends are the same before and after).
    std::size_t end = whole.size(), counted = 0;
    for (std::size_t i = 0; i < whole.size() && counted < limit; ++i) {
        if (isGbkLeadByte(static_cast<unsigned char>(whole[i])) && i + 1 < whole.size())
            ++i;
        else if (whole[i] == '|' && ++counted == limit)
            end = i + 1;
    }
    if (limit == 0)
        end = 0;
    if (more)
        *more = end < whole.size();
    const std::string_view value(whole.data(), end);
    if (value.empty())
        return rows;
    std::string text;
    text.reserve(value.size() + value.size() / 8);
    for (char c : value) {
        if (c == ' ')
            text += lineBreak;
        else
            text += c;
    }
    std::vector<std::string> records = splitAtSeparator(text, '|');
    if (!records.empty() && records.back().empty())
        records.pop_back();
    for (const std::string& record : records) {
        KeptNameRecord row;
        std::vector<std::string> pieces = splitAtSeparator(record, ';');
        for (size_t c = 0; c < row.columns.size() && c < pieces.size(); ++c)
            row.columns[c] = std::move(pieces[c]);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace quelmo
