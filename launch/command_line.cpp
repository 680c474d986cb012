#include "launch/command_line.h"

#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool StartsWithIgnoringCase(const std::string& text, std::size_t at, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (at + i >= text.size()) return false;
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (std::toupper(c) != std::toupper(static_cast<unsigned char>(prefix[i]))) return false;
    }
    return true;
}

// Where the program's name ends, by the system's own rule: a name that
// begins with a quote runs to the next quote, any other to the first blank.
std::size_t EndOfProgramName(const std::string& line) {
    if (!line.empty() && line[0] == '"') {
        const std::size_t quote = line.find('"', 1);
        return quote == std::string::npos ? line.size() : quote + 1;
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    return end;
}

class Parser {
public:
    explicit Parser(const std::string& wholeLine) : line(wholeLine), at(EndOfProgramName(wholeLine)) {}

    CommandLine Parse() {
        for (SkipBlanks(); at < line.size(); SkipBlanks()) ReadSwitch();
        return result;
    }

private:
    void SkipBlanks() {
        while (at < line.size() && IsBlank(line[at])) ++at;
    }

    // The rest of the token at `from`: up to the next blank.
    std::string TokenFrom(std::size_t from) {
        std::size_t end = from;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        at = end;
        return line.substr(from, end - from);
    }

    void ReadSwitch() {
        const std::size_t start = at;
        if (StartsWithIgnoringCase(line, start, "/D=")) {
            // The rest of the line, verbatim: a folder may hold blanks.
            Set(result.folder, line.substr(start + 3), "/D=");
            at = line.size();
        } else if (StartsWithIgnoringCase(line, start, "/LOG=")) {
            at = start + 5;
            Set(result.logFile, ReadValue(), "/LOG=");
        } else {
            const std::string token = TokenFrom(start);
            if (token == "/s" || token == "/S") {
                SetFlag(result.silent, token);
            } else if (token == "/?") {
                SetFlag(result.usage, token);
            } else {
                Complain("unknown switch: " + token);
            }
        }
    }

    // A value up to the next blank, or in double quotes up to the closing one,
    // which a blank or the end of the line must follow.
    std::string ReadValue() {
        if (at >= line.size() || line[at] != '"') return TokenFrom(at);
        const std::size_t open = at;
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string::npos) {
            Complain("a quote that is not closed");
            at = line.size();
            return {};
        }
        at = close + 1;
        if (at < line.size() && !IsBlank(line[at])) {
            Complain("text right after a closing quote: " + TokenFrom(open));
            return {};
        }
        return line.substr(open + 1, close - open - 1);
    }

    void Set(std::optional<std::string>& field, const std::string& value, const char* name) {
        if (value.empty()) return Complain(std::string(name) + " without a value");
        if (field) return Complain(std::string(name) + " given twice");
        field = value;
    }

    void SetFlag(bool& flag, const std::string& token) {
        if (flag) Complain(token + " given twice");
        flag = true;
    }

    void Complain(const std::string& what) {
        if (result.problem.empty()) result.problem = what;
    }

    const std::string& line;
    std::size_t at;
    CommandLine result;
};

}  // namespace

CommandLine ParseCommandLine(const std::string& wholeLine) { return Parser(wholeLine).Parse(); }
