#pragma once

// True when a package entry name may be written below the install folder: a
// relative path of plain file and folder names that stays inside it on every
// system. Refused are, among others: absolute, rooted, drive, UNC and device
// paths; empty components (a leading, trailing or doubled backslash); "." and
// ".." and any component ending in a dot or a space; ':' (drives, alternate
// data streams); '/' (a separator on POSIX); control characters and the
// characters Windows forbids in names; reserved device names (CON, NUL,
// COM1, LPT1.txt, ...) in any letter case. A null name is refused.
bool IsSafeEntryName(const char* name);
