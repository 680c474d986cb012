// The folder picker behind the dialog's "Browse" button.
#pragma once
#include <windows.h>

// Runs the open-file dialog titled `title`, starting in `initialPath` (at
// most MAX_PATH - 1 characters) with the proposal "<base>\(none)", and on a
// confirmation writes the folder of the choice, without a trailing
// backslash, into `out` (MAX_PATH bytes; it may be `initialPath` itself).
// TRUE on a confirmation; FALSE on a cancel, the close box or a failure of
// the dialog, with `out` untouched. The process's current directory stays as
// it was either way.
BOOL BrowseForFolder(char* out, const char* title, const char* initialPath);
