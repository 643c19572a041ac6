#include "rows/rowmodel.h"

const QHash<int, QByteArray> RowModel::_roleNames = RowModel::initRoles();

RowModel::RowModel()
    : m_rowType(QStringLiteral("blank"))
{
}

RowModel::RowModel(const RowModel& other)
    : m_rowType(other.rowType())
    , m_params(other.params())
{
}

RowModel& RowModel::operator=(const RowModel& other)
{
    m_rowType = other.rowType();
    m_params = other.params();
    return *this;
}

QVariant RowModel::data(int role) const
{
    if (role == RowTypeRole)
        return QVariant(m_rowType);
    return m_params.value(role);
}

QString RowModel::rowType() const
{
    return m_rowType;
}

QHash<int, QVariant> RowModel::params() const
{
    return m_params;
}

QHash<int, QByteArray> RowModel::roleNames()
{
    return _roleNames;
}

QHash<int, QByteArray> RowModel::initRoles()
{
    QHash<int, QByteArray> roles {
        { RowTypeRole, "rowType" },
        { NameRole, "name" },
        { RankRole, "rank" },
        { PositionRole, "position" },
        { VolleyRole, "volley" },
        { ScoreRole, "score" },
        { OverallScoreRole, "overallScore" },
        { TrendRole, "trend" },
        { ShiftRole, "shift" },
        { CurrentRoundRole, "currentRound" },
        { SpanRole, "span" },
        { LocationRole, "location" },
        { CategRole, "categ" },
        { TrispotRole, "trispot" },
        { WinnerRole, "winner" },
    };
    for (int i = 0; i < 5; ++i) {
        roles.insert(MatchVolley1Role + i, "matchVolley" + QByteArray::number(i + 1));
        roles.insert(MatchMarker1Role + i, "matchMarker" + QByteArray::number(i + 1));
    }
    return roles;
}
