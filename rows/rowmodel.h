#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

// One row of the scrolling list, whatever its kind. The derived kinds add nothing but a
// constructor, so a row copies into a list of RowModel losslessly. A row is a small value: its
// texts share one string and its numbers sit in place, so a long list stays compact and two
// documents' rows compare with a few memcmp.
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

    enum class Kind : quint8 { Blank, Title, Categ, Cut, Advert, Ranking, Position, Team, Match };

    RowModel() = default;

    QVariant data(int role) const;
    QString rowType() const;
    Kind kind() const { return m_kind; }
    // Every role the row carries with its value, the row type excepted.
    QHash<int, QVariant> params() const;

    bool operator==(const RowModel& other) const;
    bool operator!=(const RowModel& other) const { return !(*this == other); }

    static QHash<int, QByteArray> roleNames();
    static QHash<int, QByteArray> initRoles();

protected:
    // Up to three texts, stored back to back: one allocation for the whole row.
    void setTexts(const QString& first, const QString& second = QString(), const QString& third = QString());
    QString text(int which) const;

    QString m_texts;
    quint32 m_ends[2] = { 0, 0 };
    // Numbers by kind: ranking volley, score, overall score, shift, trend; team rank, score;
    // match rank, score and its five volleys; advert span.
    qint32 m_values[7] = {};
    // Match markers: 1 won, 0 lost, -1 no such volley.
    qint8 m_markers[5] = { -1, -1, -1, -1, -1 };
    Kind m_kind = Kind::Blank;
    // Ranking current round, position trispot, match winner.
    bool m_flag = false;

private:
    static const QHash<int, QByteArray> _roleNames;
};

Q_DECLARE_METATYPE(RowModel)
Q_DECLARE_TYPEINFO(RowModel, Q_MOVABLE_TYPE);
