// The install record: the plan of an install, written into the install folder
// and flushed to the disk before the first change, and the few facts added
// while the install runs. After an interruption it tells exactly what the
// install may have changed, so that the next start can put it all back.
//
// Layout: the magic "QPRECORD", a 32-bit version (1), then blocks. A block is
// a kind byte, a 32-bit payload length, the payload and the CRC-32 of the
// three before it; integers are little-endian. The first block is the plan
// ('P'); later ones are appended, each flushed before the change it permits:
//   'C'  step N's original was copied aside, and the file is now written
//        where it stands (payload: N in decimal);
//   'D'  every file is in: the install is committed and only its backups
//        remain to be deleted (no payload).
// The plan's payload is one line per step, in the order of the changes, with
// tabs between the fields: "F path" a folder to make, "N path" a file that
// does not exist yet, "R path backup copy" an existing file to replace, kept
// by renaming it to `backup` or, where it cannot be renamed, by copying it to
// `copy`. Paths are relative to the install folder, with backslashes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The record's name inside the install folder; a package may not hold it.
constexpr const char* kRecordName = "QuellmarPatch.qprecord";

// A replaced file's backup is its path, this suffix and, where that name is
// taken, a number: "Readme.txt.qpbak", "Readme.txt.qpbak1", ...
constexpr const char* kBackupSuffix = ".qpbak";
constexpr const char* kCopySuffix = ".qpcopy";
std::string KeptName(const std::string& path, const char* suffix, unsigned attempt);

struct PlannedStep {
    enum class Kind { Folder, NewFile, Replacement };
    Kind kind;
    std::string path;
    std::string backup;  // Replacement only
    std::string copy;    // Replacement only
};

struct InstallRecord {
    std::vector<PlannedStep> steps;
    std::vector<bool> copied;  // per step: the 'C' block for it is there
    bool committed = false;    // the 'D' block is there
};

// The magic, the version and the plan block.
std::string EncodePlan(const std::vector<PlannedStep>& steps);
// The 'C' block for step `step`.
std::string EncodeCopied(std::size_t step);
// The 'D' block.
std::string EncodeCommitted();

enum class RecordReading {
    Whole,   // the plan and every block after it up to the first torn one
    Torn,    // the plan never reached the disk in full: the install changed nothing
    Foreign  // whole, but not a record this program wrote (another version, an
             // unsafe path, a step that does not exist): nothing may act on it
};

RecordReading DecodeRecord(const std::string& bytes, InstallRecord* record);
