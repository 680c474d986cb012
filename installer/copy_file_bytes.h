// Copying a file's bytes, for a file that can be written but not renamed.
#pragma once

enum class CopyDurability {
    Cached,  // written as any file is: the system writes it out in its own time
    OnDisk   // written through to the disk before the copy counts as done
};

// Makes `to` hold exactly the bytes of the existing file `from`: created when
// absent, cut and rewritten where it stands when present. Either file may be
// open in another program that lets others read and write it.
bool CopyFileBytes(const char* from, const char* to, CopyDurability durability);
