// boxtool verify FILE: whether the installer would accept FILE, a package or
// a bundled installer, and what it holds.
#include <cstdio>
#include <string>

#include "bundle/bundle_locator.h"
#include "installer/package_soundness.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/package_report.h"

namespace {

int VerifyBundle(const char* file, const bundle::Record& record) {
    PackageSummary summary;
    std::string entry;
    const PackageSource source = PackageSource::InBundle(file, static_cast<std::int32_t>(record.packageOffset),
                                                         static_cast<std::int32_t>(record.packageSize),
                                                         record.packageCrc);
    const PackageProblem problem = VerifyPackage(source, &summary, &entry);
    if (problem != PackageProblem::None) {
        PrintRefusal(file, problem, entry);
        return kExitFailure;
    }
    PrintBundleSummary(file, summary, record);
    return kExitSuccess;
}

}  // namespace

int RunVerify(int argc, char** argv) {
    if (argc != 2) return UsageError(argv[0], "verify needs one FILE");
    const char* file = argv[1];
    const bundle::BundleLookup lookup = bundle::FindBundle(file);
    if (lookup.state == bundle::BundleState::Found) return VerifyBundle(file, lookup.record);

    // A package may itself begin with a program, an entry's data: it is taken
    // for a package whenever it is a sound one.
    PackageSummary summary;
    std::string entry;
    const PackageProblem problem = VerifyPackage(file, &summary, &entry);
    if (problem == PackageProblem::None) {
        PrintPackageSummary(file, summary);
        return kExitSuccess;
    }
    switch (lookup.state) {
    case bundle::BundleState::CannotRead:
        std::fprintf(stderr, "boxtool: cannot open \"%s\"\n", file);
        break;
    case bundle::BundleState::NoBundle:
        std::fprintf(stderr, "boxtool: \"%s\" is a Windows program that carries no package\n", file);
        break;
    case bundle::BundleState::Damaged:
        std::fprintf(stderr, "boxtool: \"%s\" is refused: a damaged bundle: %s\n", file, lookup.problem);
        break;
    case bundle::BundleState::NotAProgram:
    case bundle::BundleState::Found:
        PrintRefusal(file, problem, entry);
        break;
    }
    return kExitFailure;
}
