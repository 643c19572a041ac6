#pragma once

#include <QString>

// QSettings falls back to defaults silently when the operator's file is unusable. The default
// store cannot tell: opened without an organisation name its status is always an access error.
// So the file is opened again by its name, before anything else reads it (Qt caches a parsed file
// and reports its faults only to the first reader).
class SettingsFileCheck
{
public:
    enum class Result { Fine, Unreadable, Damaged };

    static Result check(const QString& fileName);

    // Checks the default store's file and logs one warning when it is unusable or damaged.
    static Result checkDefaultStore();
};
