#include "app/settingsfilecheck.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

SettingsFileCheck::Result SettingsFileCheck::check(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return Result::Fine;
    if (file.isDir() || !file.isReadable())
        return Result::Unreadable;
    QSettings settings(fileName, QSettings::IniFormat);
    // Sections are parsed when first read; a line that is no "key=value" shows only then.
    settings.allKeys();
    return settings.status() == QSettings::FormatError ? Result::Damaged : Result::Fine;
}

SettingsFileCheck::Result SettingsFileCheck::checkDefaultStore()
{
    const QString fileName = QSettings().fileName();
    const Result result = check(fileName);
    if (result == Result::Unreadable)
        qWarning() << "The settings file" << fileName << "cannot be read: defaults are used";
    else if (result == Result::Damaged)
        qWarning() << "The settings file" << fileName << "is damaged: defaults are used where needed";
    return result;
}
