// Finding the package that a bundled installer carries in its own file.
#pragma once

#include "bundle/bundle_record.h"

namespace bundle {

enum class BundleState {
    CannotRead,   // the file cannot be opened
    NotAProgram,  // the file is no Windows program
    NoBundle,     // a Windows program that carries nothing after its own bytes
    Damaged,      // a Windows program that carries data which is no whole, unaltered bundle
    Found
};

struct BundleLookup {
    BundleState state = BundleState::CannotRead;
    Record record{};           // when Found
    const char* problem = "";  // when Damaged: what is wrong, for a message
};

// Looks at the file's end, past a code-signing certificate table: a program
// that carries any bytes after its own (its sections and symbol tables) must
// carry exactly a package, the zero padding and a sound record there, or the
// bundle counts as damaged. A package found lies wholly in the file and
// within the reach of 32-bit positions; its bytes are not checked here.
BundleLookup FindBundle(const char* path);

}  // namespace bundle
