/*
 * Gives each row kind its meaning. setTexts packs up to three strings into one string, and text
 * cuts them out again using the two stored ends. data maps a view role to a text, number or flag
 * according to the kind, and params and operator== are built on these. Role names are built once
 * into a static table, which roleNames hands out. A role that a kind does not carry answers an
 * invalid QVariant.
 */
#include "rows/rowmodel.h"

#include <cstring>

// Built once at program start from initRoles, so roleNames never rebuilds the table.
const QHash<int, QByteArray> RowModel::_roleNames = RowModel::initRoles();

void RowModel::setTexts(const QString& first, const QString& second, const QString& third)
{
    if (second.isEmpty() && third.isEmpty()) {
        // Shares the caller's string: a title or category row costs no copy.
        m_texts = first;
    } else {
        m_texts.reserve(first.size() + second.size() + third.size());
        m_texts = first;
        m_texts += second;
        m_texts += third;
    }
    // The ends mark where the first and second texts stop. For example, "Doe", "S1" and "12A" give
    // m_texts "DoeS112A" with ends 3 and 5, and the third text runs to the end of the string.
    m_ends[0] = quint32(first.size());
    m_ends[1] = quint32(first.size() + second.size());
}

QString RowModel::text(int which) const
{
    // Text 0 starts at 0, text 1 at the first end and text 2 at the second. Only text 2 runs to
    // the end of the string: with ends 3 and 5 in "DoeS112A", text(1) is mid(3, 2), which is "S1".
    const int start = which == 0 ? 0 : int(m_ends[which - 1]);
    const int end = which < 2 ? int(m_ends[which]) : m_texts.size();
    // When the wanted text is the whole string, as in a single-text row, the shared string is
    // returned without a copy.
    if (start == 0 && end == m_texts.size())
        return m_texts;
    return m_texts.mid(start, end - start);
}

QVariant RowModel::data(int role) const
{
    // Every kind answers the row type, including blank and cut rows that carry nothing else.
    if (role == RowTypeRole)
        return QVariant(rowType());
    switch (m_kind) {
    case Kind::Blank:
    case Kind::Cut:
        return QVariant();
    case Kind::Title:
    case Kind::Categ:
        return role == NameRole ? QVariant(text(0)) : QVariant();
    case Kind::Advert:
        // An advert keeps its span in the first number slot and its location as text 0.
        if (role == SpanRole)
            return QVariant(m_values[0]);
        return role == LocationRole ? QVariant(text(0)) : QVariant();
    case Kind::Ranking:
        switch (role) {
        case NameRole: return QVariant(text(0));
        // A ranking's rank and position are texts, and its volley, scores, shift and trend are
        // numbers. The slot order here must match the order RowRanking's constructor writes.
        case RankRole: return QVariant(text(1));
        case PositionRole: return QVariant(text(2));
        case VolleyRole: return QVariant(m_values[0]);
        case ScoreRole: return QVariant(m_values[1]);
        case OverallScoreRole: return QVariant(m_values[2]);
        case ShiftRole: return QVariant(m_values[3]);
        case TrendRole: return QVariant(m_values[4]);
        case CurrentRoundRole: return QVariant(m_flag);
        default: return QVariant();
        }
    case Kind::Position:
        switch (role) {
        case NameRole: return QVariant(text(0));
        case CategRole: return QVariant(text(1));
        case PositionRole: return QVariant(text(2));
        case TrispotRole: return QVariant(m_flag);
        default: return QVariant();
        }
    case Kind::Team:
        switch (role) {
        case NameRole: return QVariant(text(0));
        case RankRole: return QVariant(m_values[0]);
        case ScoreRole: return QVariant(m_values[1]);
        default: return QVariant();
        }
    case Kind::Match:
        // Volley roles map onto number slots 2 to 6, so MatchVolley3Role reads m_values[4]. A
        // volley the row did not get was stored as -1.
        if (role >= MatchVolley1Role && role <= MatchVolley5Role)
            return QVariant(m_values[2 + role - MatchVolley1Role]);
        if (role >= MatchMarker1Role && role <= MatchMarker5Role) {
            // An absent marker is the int -1; a present one is a bool.
            const qint8 marker = m_markers[role - MatchMarker1Role];
            return marker < 0 ? QVariant(-1) : QVariant(marker == 1);
        }
        switch (role) {
        case NameRole: return QVariant(text(0));
        case RankRole: return QVariant(m_values[0]);
        case ScoreRole: return QVariant(m_values[1]);
        case WinnerRole: return QVariant(m_flag);
        default: return QVariant();
        }
    }
    // Reached only if m_kind holds a value outside the enum, since every case above returns.
    return QVariant();
}

QString RowModel::rowType() const
{
    switch (m_kind) {
    case Kind::Blank: return QStringLiteral("blank");
    case Kind::Title: return QStringLiteral("title");
    case Kind::Categ: return QStringLiteral("categ");
    case Kind::Cut: return QStringLiteral("cut");
    case Kind::Advert: return QStringLiteral("advert");
    case Kind::Ranking: return QStringLiteral("rank");
    case Kind::Position: return QStringLiteral("position");
    case Kind::Team: return QStringLiteral("team");
    case Kind::Match: return QStringLiteral("match");
    }
    return QString();
}

QHash<int, QVariant> RowModel::params() const
{
    QHash<int, QVariant> params;
    // Walks the roles from NameRole to MatchMarker5Role, which is the last role. RowTypeRole lies
    // below NameRole and is left out, and a role added after MatchMarker5Role would be missed.
    for (int role = NameRole; role <= MatchMarker5Role; ++role) {
        const QVariant value = data(role);
        // An invalid value marks a role the kind does not carry. An absent match marker is the
        // valid int -1, so it is kept.
        if (value.isValid())
            params.insert(role, value);
    }
    return params;
}

bool RowModel::operator==(const RowModel& other) const
{
    // Compares the fixed fields byte for byte and the texts as strings. Unused number slots keep
    // their zero initialiser, so they never make equal rows differ, while equal texts split at
    // different ends do differ through m_ends.
    return m_kind == other.m_kind && m_flag == other.m_flag
        && std::memcmp(m_ends, other.m_ends, sizeof m_ends) == 0
        && std::memcmp(m_values, other.m_values, sizeof m_values) == 0
        && std::memcmp(m_markers, other.m_markers, sizeof m_markers) == 0 && m_texts == other.m_texts;
}

QHash<int, QByteArray> RowModel::roleNames()
{
    // Returns the shared table that initRoles built once.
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
    // Gives the five match volley roles and the five marker roles numbered names, matchVolley1 to
    // matchVolley5 and matchMarker1 to matchMarker5. This relies on each group of five roles being
    // contiguous in the enum.
    for (int i = 0; i < 5; ++i) {
        roles.insert(MatchVolley1Role + i, "matchVolley" + QByteArray::number(i + 1));
        roles.insert(MatchMarker1Role + i, "matchMarker" + QByteArray::number(i + 1));
    }
    return roles;
}
