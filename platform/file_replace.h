// Putting a finished file in the place of another.
#pragma once

namespace platform {

// Renames the file `from` to `to`, replacing a file that exists there, in one
// step: `to` is either the old file or the new one, never missing or partial.
bool MoveReplacing(const char* from, const char* to);

}  // namespace platform
