#include "installer/patch_source.h"

#include <utility>

#include "bundle/bundle_locator.h"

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
                {record.game.mainExe, record.game.secondExe, record.game.readme1, record.game.readme2},
                false};
    }
    case bundle::BundleState::CannotRead:
    case bundle::BundleState::NotAProgram:
    case bundle::BundleState::Damaged:
        break;
    }
    // Whether there is a bundle is unknown, or it is unusable: never guess.
    return {programPath, BuiltInChecksums(), true};
}
