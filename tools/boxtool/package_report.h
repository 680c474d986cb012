// How boxtool reports on a package: what a sound one holds, and why another
// is refused.
#pragma once
#include <string>

#include "bundle/bundle_record.h"
#include "installer/package_soundness.h"

// "boxtool: "FILE" is refused: <what is wrong>[ (entry "NAME")]<tail>" on stderr.
void PrintRefusal(const char* file, PackageProblem problem, const std::string& entryName, const char* tail = "");

// "FILE: package of N files in M folders, B bytes" on stdout.
void PrintPackageSummary(const char* file, const PackageSummary& summary);

// "FILE: bundled installer; package of N files in M folders, B bytes, CRC-32 X;
// game checksums main X, second X, readme1 X, readme2 X" on stdout.
void PrintBundleSummary(const char* file, const PackageSummary& summary, const bundle::Record& record);
