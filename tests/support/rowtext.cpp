/*
 * Renders rows as one line of text for test comparisons: valueText prints one role value, and
 * describe walks the roles from NameRole to MatchMarker5Role through a lookup function, so a lone
 * row and a row read from a list model come out alike.
 */
#include "support/rowtext.h"

#include "model/listmodel.h"

#include <QStringList>

#include <functional>

QString valueText(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::Int:
        return QString::number(value.toInt());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::UnknownType:
        return QStringLiteral("<invalid>");
    // Any type other than string, int and bool prints as <typeName:text>, so it never matches an
    // expected plain value.
    default:
        return QStringLiteral("<%1:%2>").arg(QString::fromLatin1(value.typeName()), value.toString());
    }
}

namespace {
QString describe(const std::function<QVariant(int)>& data)
{
    const auto names = RowModel::roleNames();
    QStringList parts;
    for (int role = RowModel::NameRole; role <= RowModel::MatchMarker5Role; ++role) {
        const QVariant value = data(role);
        if (value.isValid())
            parts << QString::fromLatin1(names.value(role)) + QLatin1Char(':') + valueText(value);
    }
    // The row type is read apart and leads the text; with no valid role it stands alone, as in
    // cut.
    const QString type = data(RowModel::RowTypeRole).toString();
    return parts.isEmpty() ? type : type + QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}
}

QString rowText(const RowModel& row)
{
    return describe([&row](int role) { return row.data(role); });
}

QString rowText(const ListModel& model, int position)
{
    return describe([&](int role) { return model.rowData(position, role); });
}
