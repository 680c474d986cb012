// Reading a log written by the program back into its events: every line must
// be whole and begin with the time field "SSSSS.mmm" and two blanks.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> EventsIn(const std::string& text) {
    std::vector<std::string> events;
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the last line is not whole: " << text;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        EXPECT_TRUE(line.size() >= 11 && line.find_first_not_of(' ') < 5 && line[5] == '.' &&
                    line.find_first_not_of("0123456789", 6) == 9 && line.compare(9, 2, "  ") == 0)
            << "not an event: " << line;
        events.push_back(line.substr(std::min<std::size_t>(11, line.size())));
    }
    return events;
}

}  // namespace test_support
