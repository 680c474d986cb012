// The text work of the folder picker. The system's file dialog picks files,
// not folders, so the picker proposes a placeholder file "(none)" in the
// start folder and keeps only the folder part of what the user confirms.
#pragma once
#include <optional>
#include <string>

// The start folder's text as the proposal's base: one trailing backslash is
// dropped; a text still ending in a backslash (two or more of them) becomes
// "C:".
std::string ProposalBase(const std::string& initialPath);

// "<base>\(none)", or nothing when that would not fit the dialog's file-name
// buffer of MAX_PATH bytes with its NUL: the dialog then opens without a name.
std::optional<std::string> ProposedFileName(const std::string& initialPath);

// The folder that holds the chosen path: the characters in front of its last
// backslash, at most MAX_PATH - 1 of them. Nothing for a path without one.
std::optional<std::string> FolderOfChoice(const std::string& chosenPath);
