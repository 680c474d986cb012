// How to call the program, shown for /? and after a bad command line.
#pragma once

// Plain help text with tab-separated columns. The exit codes here are written out by hand, so any
// change to the values in exit_codes.h must be repeated in this text.
constexpr const char* kUsageText =
    "QuellmarPatch.exe [/S] [/LOG=FILE] [/?] [/D=FOLDER]\n"
    "\n"
    "/S\tsilent: no dialog and no message box\n"
    "/D=FOLDER\tthe game folder, else the one the game recorded;\n"
    "\tlast on the line: spaces allowed, no quotes\n"
    "/LOG=FILE\twrite a log to FILE (quotes allowed)\n"
    "/?\tshow this text\n"
    "\n"
    "Exit codes of a silent run:\n"
    "0\tthe patch was installed\n"
    "2\tbad command line, no folder, or no log file\n"
    "10\tno installation of Quellmar in the folder\n"
    "11\tan edition this patch does not support\n"
    "12\ta damaged installation\n"
    "13\tthe patch is already installed\n"
    "14\tthe installation failed; the folder is as it was\n";
