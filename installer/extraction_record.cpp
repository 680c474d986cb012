/*
 * Encodes and decodes the install record: a magic and version header, then blocks that each carry
 * a kind, a length, a payload and a CRC-32 over those three. DecodeRecord reads the plan block
 * first, then later blocks until one is incomplete or fails its CRC, and refuses any step whose
 * path or kept names it cannot vouch for.
 */
#include "installer/extraction_record.h"

#include <cstdint>
#include <cstring>

#include "checksum/crc32.h"
#include "installer/safe_entry_name.h"

namespace {

constexpr char kMagic[] = "QPRECORD";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr std::uint32_t kVersion = 1;
constexpr char kPlanBlock = 'P';
constexpr char kCopiedBlock = 'C';
constexpr char kCommittedBlock = 'D';
// A kind byte and the 32-bit payload length.
constexpr std::size_t kBlockHead = 1 + 4;
// The CRC-32 that ends each block.
constexpr std::size_t kBlockTail = 4;

void PutUint32(std::string* out, std::uint32_t value) {
    // Least significant byte first: 0x0A0B0C0D becomes the bytes 0D 0C 0B 0A.
    for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t GetUint32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Reads the four bytes from the highest down, which undoes PutUint32; four bytes must exist at
    // `at`.
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t Crc32Of(const std::string& bytes, std::size_t at, std::size_t size) {
    CCrc32 crc;
    crc.Update(reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<unsigned>(size));
    return crc.value;
}

std::string Block(char kind, const std::string& payload) {
    std::string block(1, kind);
    PutUint32(&block, static_cast<std::uint32_t>(payload.size()));
    block += payload;
    // The CRC covers the kind, length and payload already in block; an empty payload gives a
    // 9-byte block.
    PutUint32(&block, Crc32Of(block, 0, block.size()));
    return block;
}

// The block at `at`, when it is all there and its CRC-32 matches.
bool ReadBlock(const std::string& bytes, std::size_t* at, char* kind, std::string* payload) {
    if (bytes.size() - *at < kBlockHead + kBlockTail) return false;
    const std::uint32_t length = GetUint32(bytes, *at + 1);
    // Written as a subtraction so that a length near 2^32 cannot wrap; with 20 bytes left and a
    // length of 12, 11 < 12 and the block is not all there.
    if (bytes.size() - *at - kBlockHead - kBlockTail < length) return false;
    const std::size_t covered = kBlockHead + length;
    if (GetUint32(bytes, *at + covered) != Crc32Of(bytes, *at, covered)) return false;
    *kind = bytes[*at];
    payload->assign(bytes, *at + kBlockHead, length);
    *at += covered + kBlockTail;
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part end is npos and substr stops at the text's end, so a trailing separator
        // yields a final empty part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool IsDecimal(const std::string& text) {
    // At most nine digits, so the value stays below 10^9 and std::stoul cannot overflow.
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// `kept` is `path` with `suffix` and perhaps a number, as KeptName makes it.
bool IsKeptNameOf(const std::string& kept, const std::string& path, const char* suffix) {
    const std::string stem = path + suffix;
    if (kept.compare(0, stem.size(), stem) != 0) return false;
    const std::string number = kept.substr(stem.size());
    // A number may not start with zero: with path "a" and ".qpbak", "a.qpbak" and "a.qpbak3" pass
    // while "a.qpbak0" and "a.qpbak03" fail, matching what KeptName produces.
    return number.empty() || (IsDecimal(number) && number[0] != '0');
}

// Only a step that stays inside the install folder, and that changes no file
// but the one it names and its own backups, is ever acted on.
bool ParseStep(const std::string& line, PlannedStep* step) {
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 2 || !IsSafeEntryName(fields[1].c_str())) return false;
    step->path = fields[1];
    if (fields[0] == "F" && fields.size() == 2) {
        step->kind = PlannedStep::Kind::Folder;
        return true;
    }
    if (fields[0] == "N" && fields.size() == 2) {
        step->kind = PlannedStep::Kind::NewFile;
        return true;
    }
    if (fields[0] != "R" || fields.size() != 4) return false;
    step->kind = PlannedStep::Kind::Replacement;
    step->backup = fields[2];
    step->copy = fields[3];
    // The backup and the copy must be the path's own kept names, so a record cannot point an undo
    // at another file.
    return IsKeptNameOf(step->backup, step->path, kBackupSuffix) && IsKeptNameOf(step->copy, step->path, kCopySuffix);
}

bool ParsePlan(const std::string& payload, std::vector<PlannedStep>* steps) {
    if (payload.empty()) return true;
    // Every line must end in a line feed: "F\tx\n" splits into "F\tx" and an empty last part.
    if (payload.back() != '\n') return false;
    std::vector<std::string> lines = Split(payload, '\n');
    lines.pop_back();  // after the last line feed
    for (const std::string& line : lines) {
        PlannedStep step{};
        if (!ParseStep(line, &step)) return false;
        steps->push_back(std::move(step));
    }
    return true;
}

}  // namespace

std::string KeptName(const std::string& path, const char* suffix, unsigned attempt) {
    return path + suffix + (attempt ? std::to_string(attempt) : "");
}

std::string EncodePlan(const std::vector<PlannedStep>& steps) {
    std::string payload;
    for (const PlannedStep& step : steps) {
        switch (step.kind) {
        case PlannedStep::Kind::Folder:
            payload += "F\t" + step.path + "\n";
            break;
        case PlannedStep::Kind::NewFile:
            payload += "N\t" + step.path + "\n";
            break;
        case PlannedStep::Kind::Replacement:
            payload += "R\t" + step.path + "\t" + step.backup + "\t" + step.copy + "\n";
            break;
        }
    }
    std::string record(kMagic, kMagicSize);
    PutUint32(&record, kVersion);
    return record + Block(kPlanBlock, payload);
}

std::string EncodeCopied(std::size_t step) { return Block(kCopiedBlock, std::to_string(step)); }

std::string EncodeCommitted() { return Block(kCommittedBlock, ""); }

RecordReading DecodeRecord(const std::string& bytes, InstallRecord* record) {
    *record = InstallRecord{};
    // A record that is too short or has the wrong magic reads as torn, not foreign.
    if (bytes.size() < kMagicSize + 4 || bytes.compare(0, kMagicSize, kMagic) != 0) return RecordReading::Torn;
    std::size_t at = kMagicSize + 4;
    char kind = 0;
    std::string payload;
    if (!ReadBlock(bytes, &at, &kind, &payload)) return RecordReading::Torn;
    // The version is checked only after the plan block proved whole, so a torn record of any
    // version reads as Torn.
    if (GetUint32(bytes, kMagicSize) != kVersion || kind != kPlanBlock || !ParsePlan(payload, &record->steps))
        return RecordReading::Foreign;
    record->copied.assign(record->steps.size(), false);
    // A block that is not all there was being appended when the install
    // stopped: the change it was to permit had not begun.
    while (ReadBlock(bytes, &at, &kind, &payload)) {
        // A repeated 'D' or 'C' block just sets the same flag again.
        if (kind == kCommittedBlock && payload.empty()) {
            record->committed = true;
        } else if (kind == kCopiedBlock && IsDecimal(payload) && std::stoul(payload) < record->steps.size() &&
                   record->steps[std::stoul(payload)].kind == PlannedStep::Kind::Replacement) {
            record->copied[std::stoul(payload)] = true;
        } else {
            return RecordReading::Foreign;
        }
    }
    return RecordReading::Whole;
}
