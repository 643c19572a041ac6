/*
 * Reads typed values out of parsed JSON through QJsonValue's defaulted conversions, so the
 * caller's fallback stands in for a missing key or a value of another kind; only truncated adds
 * checks of its own.
 */
#include "model/jsonread.h"

#include <cmath>
#include <limits>

namespace JsonRead {

QString text(const QJsonObject& object, QLatin1String key, const QString& fallback)
{
    return object.value(key).toString(fallback);
}

int integer(const QJsonValue& value, int fallback)
{
    return value.toInt(fallback);
}

int integer(const QJsonObject& object, QLatin1String key, int fallback)
{
    return object.value(key).toInt(fallback);
}

int truncated(const QJsonObject& object, QLatin1String key, int fallback)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return fallback;
    // Truncation drops the fraction toward zero, so 7.9 gives 7 and -2.5 gives -2. The negated
    // range test below also sends a NaN to the fallback, since every comparison with NaN is false.
    const double number = std::trunc(value.toDouble());
    // Converting an out-of-range double to int is undefined behaviour: treat it as unknown.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return fallback;
    return static_cast<int>(number);
}

bool boolean(const QJsonObject& object, QLatin1String key, bool fallback)
{
    return object.value(key).toBool(fallback);
}

QJsonArray array(const QJsonObject& object, QLatin1String key)
{
    return object.value(key).toArray();
}

QJsonObject object(const QJsonObject& object, QLatin1String key)
{
    return object.value(key).toObject();
}

} // namespace JsonRead
