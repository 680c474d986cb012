// Standard output that passes every byte through unchanged.
#pragma once

namespace platform {

// Switches stdout to binary mode (no LF to CR LF translation on Windows).
void SetBinaryStdout();

}  // namespace platform
