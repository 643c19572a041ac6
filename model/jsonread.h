#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// "Value with default" readers for scoreboard documents: a missing key or a value of another JSON
// kind yields the default, so no document is ever rejected for its content.
namespace JsonRead {

QString text(const QJsonObject& object, QLatin1String key, const QString& fallback);
// A whole number within the signed 32-bit range, otherwise the default.
int integer(const QJsonValue& value, int fallback);
int integer(const QJsonObject& object, QLatin1String key, int fallback);
// Any number, truncated toward zero; a number outside the int range reads as the default.
int truncated(const QJsonObject& object, QLatin1String key, int fallback);
bool boolean(const QJsonObject& object, QLatin1String key, bool fallback);
QJsonArray array(const QJsonObject& object, QLatin1String key);
QJsonObject object(const QJsonObject& object, QLatin1String key);

} // namespace JsonRead
