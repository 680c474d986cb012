/*
 * Copies the registry's REG_SZ buffer into a string and releases it with operator delete, as
 * ReadRegistryValue requires.
 */
#include "app/recorded_folder.h"

#include "app/registry_value.h"

std::optional<std::string> RecordedInstallFolder() {
    char* installedPath = nullptr;
    if (!ReadRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Tarnwell\\Quellmar\\Settings", "InstalledPath", REG_SZ,
                           &installedPath))
        return std::nullopt;
    std::string folder = installedPath;
    ::operator delete(installedPath);
    return folder;
}
