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
    qWarning().noquote() << QStringLiteral("Stored setting \"%1\" = \"%2\" is unusable (allowed %3 to %4): using %5")
                                .arg(key, stored.toString(), QString::number(minimum), QString::number(maximum),
                                    QString::number(fallback));
    return fallback;
}

} // namespace SettingsRead
