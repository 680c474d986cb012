// Copying a file's bytes, for a file that can be written but not renamed.
#pragma once

// Makes `to` hold exactly the bytes of the existing file `from`: created when
// absent, cut and rewritten where it stands when present. Either file may be
// open in another program that lets others read and write it.
bool CopyFileBytes(const char* from, const char* to);
