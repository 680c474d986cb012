/*
 * Answers FileExists by handing the path to the platform's existence probe.
 */
#include "installer/file_exists.h"

#include "platform/file_system.h"

bool FileExists(const char* path) { return platform::PathExists(path); }
