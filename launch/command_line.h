// The program's command line, read once at start-up:
//
//   QuellmarPatch.exe [/S] [/LOG=FILE] [/?] [/D=FOLDER]
//
// Switches are case-insensitive. /D= must come last: it takes the rest of
// the line as it is, spaces included, without quotes. FILE may stand in
// double quotes.
#pragma once
#include <optional>
#include <string>

struct CommandLine {
    bool silent = false;                 // /S: no dialog, no message box
    bool usage = false;                  // /?: show how to call the program
    std::optional<std::string> folder;   // /D=: the game folder
    std::optional<std::string> logFile;  // /LOG=: where to write the log
    // Empty for a well-formed line; otherwise what is wrong with it. The
    // switches around the fault are still read, so that /S is honoured.
    std::string problem;
};

// Reads the whole line as the system hands it over (GetCommandLine): the
// program's name first, quoted or not, then the switches.
CommandLine ParseCommandLine(const std::string& wholeLine);
