/*
 * Decides which package the patch installs and which game checksums it is held against, by asking
 * the bundle locator about the program's own file, and turns that choice into one log line. A
 * bundle that is found yields its stretch of the program file with the recorded CRC-32 and the
 * bundle's game checksums. No bundle yields the loose package with the built-in checksums.
 */
#include "installer/patch_source.h"

#include <utility>

#include "bundle/bundle_locator.h"
#include "installer/install_log.h"

PatchSource LoosePatch(std::string packagePath) { return {std::move(packagePath), BuiltInChecksums(), false}; }

PatchSource FindPatchSource(const std::string& programPath, const std::string& loosePackage) {
    const bundle::BundleLookup lookup = bundle::FindBundle(programPath.c_str());
    switch (lookup.state) {
    case bundle::BundleState::NoBundle:
        return LoosePatch(loosePackage);
    case bundle::BundleState::Found: {
        const bundle::Record& record = lookup.record;
        // The locator keeps the package within 32-bit positions.
        return {PackageSource::InBundle(programPath, static_cast<std::int32_t>(record.packageOffset),
                                        static_cast<std::int32_t>(record.packageSize), record.packageCrc),
                record.game,
                false};
    }
    // Any other lookup state gives a damaged source naming the program file, so a broken bundle is
    // never replaced by the loose package.
    case bundle::BundleState::CannotRead:
    case bundle::BundleState::NotAProgram:
    case bundle::BundleState::Damaged:
        break;
    }
    // Whether there is a bundle is unknown, or it is unusable: never guess.
    return {programPath, BuiltInChecksums(), true};
}

std::string DescribePatchSource(const PatchSource& patch) {
    const PackageSource& package = patch.package;
    if (patch.damaged) return "package: the program file " + package.path + " carries no sound bundle";
    const ExpectedChecksums& game = patch.expected;
    const std::string expected = "; expected game checksums " + Crc32Text(game.mainExe) + " " +
                                 Crc32Text(game.secondExe) + " " + Crc32Text(game.readme1) + " " +
                                 Crc32Text(game.readme2);
    // Only a bundled source carries a recorded CRC-32, so without one the package is a whole file.
    if (!package.recordedCrc) return "package: " + package.path + expected;
    return "package: bundled in " + package.path + " at byte " + std::to_string(package.offset) + ", " +
           std::to_string(package.size) + " bytes, CRC-32 " + Crc32Text(*package.recordedCrc) + expected;
}
