/*
 * Turns the start folder into the dialog's proposed "(none)" file name and cuts a confirmed choice
 * back to its folder, both kept within MAX_PATH.
 */
#include "app/browse_paths.h"

#include <windows.h>

namespace {
constexpr std::size_t kMaxPathText = MAX_PATH - 1;

bool EndsWithBackslash(const std::string& text) { return !text.empty() && text.back() == '\\'; }
}  // namespace

std::string ProposalBase(const std::string& initialPath) {
    std::string base = initialPath;
    if (EndsWithBackslash(base)) base.pop_back();
    // Example: a text ending in two backslashes loses one, still ends in a backslash, and so the
    // base becomes C:.
    if (EndsWithBackslash(base)) base = "C:";
    return base;
}

std::optional<std::string> ProposedFileName(const std::string& initialPath) {
    std::string name = ProposalBase(initialPath) + "\\(none)";
    if (name.size() > kMaxPathText) return std::nullopt;
    return name;
}

std::optional<std::string> FolderOfChoice(const std::string& chosenPath) {
    const std::size_t lastBackslash = chosenPath.rfind('\\');
    if (lastBackslash == std::string::npos) return std::nullopt;
    return chosenPath.substr(0, lastBackslash < kMaxPathText ? lastBackslash : kMaxPathText);
}
