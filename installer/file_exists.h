#pragma once

// True when `path` (a Windows path) names an existing file or folder. The
// characters '*' and '?' are taken literally, so a path holding them names
// nothing: they are no wildcards that could let any match count.
bool FileExists(const char* path);
