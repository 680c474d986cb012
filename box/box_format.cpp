/*
 * Writes the package layout described in box_format.h. AppendInt32 emits each number as four
 * little-endian bytes, EncodeDirectory lays out the count, the records and the trailer, and
 * BuildPackage concatenates the data runs and then appends that directory, recording each run's
 * start as its offset.
 */
#include "box/box_format.h"

namespace box {

void AppendInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first: 0x01020304 appends the bytes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

std::string EncodeDirectory(const std::vector<Record>& records, std::int32_t directoryPosition) {
    std::string out;
    AppendInt32(out, static_cast<std::int32_t>(records.size()));
    for (const Record& record : records) {
        out.append(record.name);
        out.push_back('\0');
        AppendInt32(out, record.offset);
        AppendInt32(out, record.size);
    }
    AppendInt32(out, directoryPosition);
    return out;
}

std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string package;
    std::vector<Record> records;
    for (const auto& [name, data] : files) {
        records.push_back({name, static_cast<std::int32_t>(package.size()), static_cast<std::int32_t>(data.size())});
        package.append(data);
    }
    package.append(EncodeDirectory(records, static_cast<std::int32_t>(package.size())));
    return package;
}

}  // namespace box
