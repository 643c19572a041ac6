#include "model/settingsread.h"

#include <QDebug>

namespace SettingsRead {

int integer(const QSettings& settings, const QString& key, int fallback, int minimum, int maximum)
{
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return fallback;
    bool ok = false;
    const qlonglong value = stored.toLongLong(&ok);
    if (ok && value >= minimum && value <= maximum)
        return int(value);
    qWarning() << "Stored setting" << key << "=" << stored.toString() << "is unusable (allowed" << minimum
               << "to" << maximum << "): using" << fallback;
    return fallback;
}

} // namespace SettingsRead
