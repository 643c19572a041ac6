#include "model/changemarker.h"

#include <QHash>
#include <QString>

namespace {
// What makes a line worth a look when it changes. Shift and trend follow from the rank and the
// volley, and the position of an archer in a ranking is not a result.
const int kRankingRoles[] = { RowModel::RankRole, RowModel::VolleyRole, RowModel::ScoreRole,
    RowModel::OverallScoreRole };
const int kTeamRoles[] = { RowModel::RankRole, RowModel::ScoreRole };
const int kPositionRoles[] = { RowModel::PositionRole };
const int kMatchRoles[] = { RowModel::ScoreRole, RowModel::WinnerRole, RowModel::MatchVolley1Role,
    RowModel::MatchVolley1Role + 1, RowModel::MatchVolley1Role + 2, RowModel::MatchVolley1Role + 3,
    RowModel::MatchVolley5Role, RowModel::MatchMarker1Role, RowModel::MatchMarker1Role + 1,
    RowModel::MatchMarker1Role + 2, RowModel::MatchMarker1Role + 3, RowModel::MatchMarker5Role };

bool markable(RowModel::Kind kind)
{
    return kind == RowModel::Kind::Ranking || kind == RowModel::Kind::Team || kind == RowModel::Kind::Position
        || kind == RowModel::Kind::Match;
}

template <size_t N>
bool sameValues(const RowModel& a, const RowModel& b, const int (&roles)[N])
{
    for (const int role : roles) {
        if (a.data(role) != b.data(role))
            return false;
    }
    return true;
}

bool sameResult(const RowModel& a, const RowModel& b)
{
    switch (a.kind()) {
    case RowModel::Kind::Ranking: return sameValues(a, b, kRankingRoles);
    case RowModel::Kind::Team: return sameValues(a, b, kTeamRoles);
    case RowModel::Kind::Position: return sameValues(a, b, kPositionRoles);
    case RowModel::Kind::Match: return sameValues(a, b, kMatchRoles);
    default: return true;
    }
}

// Who a line is: its kind, the heading it sits under (the category of an archer or a team, the
// target of a match) and its name; a position line carries its category itself.
QString identity(const RowModel& row, const QString& heading)
{
    const QChar separator(0x1f);
    QString key = QString::number(int(row.kind())) + separator;
    if (row.kind() == RowModel::Kind::Position)
        key += row.data(RowModel::CategRole).toString();
    else
        key += heading;
    key += separator;
    key += row.data(RowModel::NameRole).toString();
    return key;
}

bool heading(const RowModel& row)
{
    return row.kind() == RowModel::Kind::Categ || row.kind() == RowModel::Kind::Title;
}

// Calls `visit(index, heading)` for every markable row, with the heading it sits under.
template <typename Visit>
void markableRows(const QVector<RowModel>& rows, Visit visit)
{
    QString under;
    for (int i = 0; i < rows.size(); ++i) {
        const RowModel& row = rows.at(i);
        if (heading(row))
            under = row.data(RowModel::NameRole).toString();
        else if (markable(row.kind()))
            visit(i, under);
    }
}
}

QVector<int> ChangeMarker::compare(const QVector<RowModel>& before, const QVector<RowModel>& after)
{
    QVector<int> result(after.size(), NotMarkable);
    QVector<bool> paired(before.size(), false);
    // Most lines of the next document stand where they stood and show what they showed: equal
    // rows under equal headings are the same lines, found without building their identities.
    const RowModel* lastHeadingBefore = nullptr;
    const RowModel* lastHeadingAfter = nullptr;
    for (int i = 0; i < qMin(before.size(), after.size()); ++i) {
        const RowModel& row = after.at(i);
        if (heading(before.at(i)))
            lastHeadingBefore = &before.at(i);
        if (heading(row))
            lastHeadingAfter = &row;
        const bool sameHeading = lastHeadingBefore == lastHeadingAfter
            || (lastHeadingBefore && lastHeadingAfter && *lastHeadingBefore == *lastHeadingAfter);
        if (markable(row.kind()) && sameHeading && row == before.at(i)) {
            result[i] = i;
            paired[i] = true;
        }
    }

    // For the others, the first unpaired line of each identity, and for each line the next one of
    // the same identity, so that duplicates pair in their order with one hash entry per identity.
    QHash<QString, int> first;
    QVector<int> next(before.size(), -1);
    QVector<int> last(before.size(), -1);
    markableRows(before, [&](int i, const QString& under) {
        if (paired.at(i))
            return;
        const QString key = identity(before.at(i), under);
        auto it = first.find(key);
        if (it == first.end()) {
            first.insert(key, i);
            last[i] = i;
        } else {
            // `last` of the head tracks the tail of its chain.
            next[last[it.value()]] = i;
            last[it.value()] = i;
        }
    });

    markableRows(after, [&](int i, const QString& under) {
        if (result.at(i) >= 0)
            return;
        auto it = first.find(identity(after.at(i), under));
        if (it == first.end() || it.value() < 0) {
            result[i] = Changed;
            return;
        }
        const int previous = it.value();
        it.value() = next.at(previous);
        result[i] = sameResult(before.at(previous), after.at(i)) ? previous : Changed;
    });
    return result;
}
