/*
 * Reads typed values from a QSettings store and checks them before use. Each reader returns the
 * fallback silently when the key is missing, and returns the stored value when it passes its
 * check. Any other value logs one warning through warnUnusable and also gives the fallback. The
 * readers share no state, and each call reads the store once.
 */
#include "model/settingsread.h"

#include <QDebug>
#include <QStringList>

#include <limits>

namespace SettingsRead {

namespace {
void warnUnusable(const QString& key, const QVariant& stored, const QString& allowed, const QString& fallback)
{
    // noquote keeps QDebug from adding its own quotes, so the key and value appear once, inside
    // the quotes written in the text.
    qWarning().noquote() << QStringLiteral("Stored setting \"%1\" = \"%2\" is unusable (allowed %3): using %4")
                                .arg(key, stored.toString(), allowed, fallback);
}
}

int integer(const QSettings& settings, const QString& key, int fallback, int minimum, int maximum)
{
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return fallback;
    bool ok = false;
    // Reading as qlonglong lets an out-of-range value fail the range check instead of wrapping: a
    // stored 3000000000 with maximum 100 converts with ok true but fails value <= maximum.
    const qlonglong value = stored.toLongLong(&ok);
    if (ok && value >= minimum && value <= maximum)
        return int(value);
    warnUnusable(key, stored, QStringLiteral("%1 to %2").arg(minimum).arg(maximum), QString::number(fallback));
    return fallback;
}

bool boolean(const QSettings& settings, const QString& key, bool fallback)
{
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return fallback;
    if (stored.type() == QVariant::Bool)
        return stored.toBool();
    // A stored bool is used as it is; anything else is compared as trimmed lower-case text, so "
    // TRUE " and "1" both give true.
    const QString text = stored.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    warnUnusable(key, stored, QStringLiteral("true or false"),
        fallback ? QStringLiteral("true") : QStringLiteral("false"));
    return fallback;
}

int choice(const QSettings& settings, const QString& key, int fallback, const QList<int>& allowed)
{
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return fallback;
    bool ok = false;
    const qlonglong value = stored.toLongLong(&ok);
    // The int limits keep the cast below from truncating: without them, a stored 4294967297 would
    // become 1 and could match an allowed 1.
    if (ok && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
        && allowed.contains(int(value)))
        return int(value);
    // Lists the allowed values for the warning, so allowed {0, 90, 180} is shown as "0, 90, 180".
    QStringList names;
    for (int a : allowed)
        names.append(QString::number(a));
    warnUnusable(key, stored, names.join(QStringLiteral(", ")), QString::number(fallback));
    return fallback;
}

} // namespace SettingsRead
