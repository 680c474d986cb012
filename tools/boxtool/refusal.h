// How boxtool says that a package breaks the installer's soundness rules.
#pragma once
#include <string>

#include "installer/package_soundness.h"

// "boxtool: "FILE" is refused: <what is wrong>[ (entry "NAME")]; nothing was written" on stderr.
void PrintRefusal(const char* file, PackageProblem problem, const std::string& entryName);
