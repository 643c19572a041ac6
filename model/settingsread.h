#pragma once

#include <QSettings>
#include <QString>

namespace SettingsRead {

// A stored integer used unchanged, unless it lies outside [minimum, maximum]: values that would
// break the display (a zero row height, a million advert rows) fall back to the default, with a
// warning. A missing key gives the default silently.
int integer(const QSettings& settings, const QString& key, int fallback, int minimum, int maximum);

} // namespace SettingsRead
