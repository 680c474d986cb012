// What "Install Patch" installs, and which game version that patch is for:
// the package the program carries in its own file when it is a bundle,
// otherwise "Patch.box" beside it with the checksums it was built with.
#pragma once
#include <string>

#include "installer/package_source.h"
#include "installer/target_check.h"

struct PatchSource {
    PackageSource package;
    ExpectedChecksums expected;
    // The program carries a bundle that is damaged: nothing is installed,
    // and no other package is taken in its place.
    bool damaged = false;
};

// The whole file `packagePath` with the built-in checksums.
PatchSource LoosePatch(std::string packagePath);

// Looks at the program file `programPath`: its bundled package and the
// checksums recorded with it when it carries one, LoosePatch(loosePackage)
// when it carries nothing after its own bytes, and a damaged source when it
// cannot be read or what it carries is no sound bundle.
PatchSource FindPatchSource(const std::string& programPath, const std::string& loosePackage);

// One line for the log: where the package comes from, with what is known of
// it before it is loaded.
std::string DescribePatchSource(const PatchSource& patch);
