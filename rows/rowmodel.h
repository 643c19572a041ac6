#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

// One row of the scrolling list, whatever its kind. The kind is known only from its row type; the
// derived kinds add nothing but a constructor, so a row copies into a list of RowModel losslessly.
class RowModel
{
public:
    enum Role {
        RowTypeRole = 256,
        NameRole,
        RankRole,
        PositionRole,
        VolleyRole,
        ScoreRole,
        OverallScoreRole,
        TrendRole,
        ShiftRole,
        CurrentRoundRole,
        SpanRole,
        LocationRole,
        CategRole,
        TrispotRole,
        WinnerRole,
        MatchVolley1Role,
        MatchVolley5Role = MatchVolley1Role + 4,
        MatchMarker1Role,
        MatchMarker5Role = MatchMarker1Role + 4,
    };

    RowModel();
    RowModel(const RowModel& other);
    RowModel& operator=(const RowModel& other);

    QVariant data(int role) const;
    QString rowType() const;
    QHash<int, QVariant> params() const;

    static QHash<int, QByteArray> roleNames();
    static QHash<int, QByteArray> initRoles();

protected:
    QString m_rowType;
    QHash<int, QVariant> m_params;

private:
    static const QHash<int, QByteArray> _roleNames;
};

Q_DECLARE_METATYPE(RowModel)
