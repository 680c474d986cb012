#include "installer/safe_entry_name.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

bool IsForbiddenCharacter(unsigned char c) {
    // '\\' is not here: it separates the components and is checked by them.
    // DEL (0x7F) is a control character as much as those below 0x20.
    return c < 0x20 || c == 0x7F || std::strchr(":/<>\"|?*", c) != nullptr;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Windows opens a device for these names whatever extension follows, and
// ignores blanks between the name and the extension.
bool IsReservedDeviceName(const std::string& component) {
    std::string base = Upper(component.substr(0, component.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (base == device) return true;
    if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) return false;
    // COM0-COM9 and LPT0-LPT9, and the superscript digits 1, 2 and 3 of the
    // Windows-1252 code page (0xB9, 0xB2, 0xB3), which Windows also maps.
    const auto digit = static_cast<unsigned char>(base[3]);
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

bool IsSafeComponent(const std::string& component) {
    if (component.empty()) return false;
    const char last = component.back();
    if (last == '.' || last == ' ') return false;  // also "." and ".."
    for (const char c : component)
        if (IsForbiddenCharacter(static_cast<unsigned char>(c))) return false;
    return !IsReservedDeviceName(component);
}

}  // namespace

bool IsSafeEntryName(const char* name) {
    if (name == nullptr) return false;
    const char* start = name;
    for (;;) {
        const char* end = std::strchr(start, '\\');
        const std::string component = end ? std::string(start, end) : std::string(start);
        if (!IsSafeComponent(component)) return false;
        if (!end) return true;
        start = end + 1;
    }
}
