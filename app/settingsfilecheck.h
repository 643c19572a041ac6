#pragma once

#include <QString>
#include <QStringList>

// QSettings falls back to defaults silently when the operator's file is unusable. The default
// store cannot tell: opened without an organisation name its status is always an access error.
// So the file is opened again by its name, before anything else reads it (Qt caches a parsed file
// and reports its faults only to the first reader).
class SettingsFileCheck
{
public:
    enum class Result { Fine, Unreadable, Damaged };

    static Result check(const QString& fileName);

    // Qt decodes a value written as "@Variant(...)" or "@DateTime(...)" from a binary stream with
    // no bound: a damaged or crafted file can make it allocate without end and abort the display
    // at every start. The store never writes such values (it holds numbers, truth values and
    // texts, and escapes a text's leading "@"), so their lines are taken out of the file and those
    // settings fall back to their defaults. Returns the keys taken out; a sound file is untouched.
    static QStringList removeStreamedValues(const QString& fileName);

    // Checks the default store's file, takes streamed values out of it, and logs one warning when
    // it is unusable or damaged.
    static Result checkDefaultStore();
};
