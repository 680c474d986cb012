// The game's install folder as the game's own settings record it.
#pragma once
#include <optional>
#include <string>

// "InstalledPath" (REG_SZ) under HKLM\Software\Tarnwell\Quellmar\Settings, as
// stored; nothing when there is no such value of that type.
std::optional<std::string> RecordedInstallFolder();
