// Screenshots of the whole X screen, taken with ImageMagick's `import`.
// Wine starts Unix programs too, but detached: the shot is written under a
// temporary name and renamed when complete, and the driver waits for the
// final name to appear. Outside Wine a screenshot is skipped.
#pragma once
#include <string>

namespace e2e {

// Saves the screen as a PNG at `unixPath`; false when it could not be taken.
bool SaveScreenshot(const std::string& unixPath);

// The Windows name of a Unix path under Wine (Z:\...); empty outside Wine.
std::string WindowsPathOf(const std::string& unixPath);

}  // namespace e2e
