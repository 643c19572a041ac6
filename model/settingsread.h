#pragma once

#include <QList>
#include <QSettings>
#include <QString>

namespace SettingsRead {

// A stored integer used unchanged, unless it lies outside [minimum, maximum]: values that would
// break the display (a zero row height, a million advert rows) fall back to the default, with a
// warning. A missing key gives the default silently.
int integer(const QSettings& settings, const QString& key, int fallback, int minimum, int maximum);

// A stored truth value ("true", "false", 1 or 0, as the store writes or a hand may have typed);
// anything else falls back to the default with a warning. A missing key gives the default silently.
bool boolean(const QSettings& settings, const QString& key, bool fallback);

// A stored integer that must be one of `allowed`; anything else falls back to the default with a
// warning. A missing key gives the default silently.
int choice(const QSettings& settings, const QString& key, int fallback, const QList<int>& allowed);

} // namespace SettingsRead
