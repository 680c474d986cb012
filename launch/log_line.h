// The form of one line of the log.
#pragma once
#include <chrono>
#include <string>

// The time since the program started, in seconds with milliseconds, right
// aligned, two blanks, the event and a line feed: "    1.250  wrote new ...".
// Line breaks and other control characters inside the event are written as
// \n, \r, \t or \xHH, so that every event is exactly one line.
std::string LogLine(std::chrono::milliseconds sinceStart, const std::string& event);
