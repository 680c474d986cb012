// How to call the program, shown for /? and after a bad command line.
#pragma once

constexpr const char* kUsageText =
    "QuellmarPatch.exe [/S] [/LOG=FILE] [/?] [/D=FOLDER]\n"
    "\n"
    "/S\tSilent: no dialog and no message. The game folder is the one /D= names, "
    "else the one the game recorded.\n"
    "/D=FOLDER\tThe game folder. Must come last: takes the rest of the line as it is, "
    "spaces included, without quotes.\n"
    "/LOG=FILE\tWrites a log of the run to FILE (in quotes when it holds spaces).\n"
    "/?\tShows this text.\n"
    "\n"
    "Exit codes of a silent run:\n"
    "0\tthe patch was installed\n"
    "2\ta bad command line, or no game folder known\n"
    "10\tno installation of Quellmar in the folder\n"
    "11\tan edition this patch does not support\n"
    "12\ta damaged installation\n"
    "13\tthe patch is already installed\n"
    "14\tthe installation failed; the folder is as it was\n";
