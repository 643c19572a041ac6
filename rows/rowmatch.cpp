#include "rows/rowmatch.h"

RowMatch::RowMatch(int rank, const QString& name, QList<int> volleys, QList<bool> markers, int score, bool winner)
{
    m_rowType = QStringLiteral("match");
    m_params.insert(RankRole, QVariant(rank));
    m_params.insert(NameRole, QVariant(name));
    // Always five volley and five marker slots, so the view lays out exactly five boxes;
    // an absent slot holds the int -1 (also for markers, which are otherwise bools).
    for (int i = 0; i < MaxVolleys; ++i) {
        m_params.insert(MatchVolley1Role + i, i < volleys.size() ? QVariant(volleys.at(i)) : QVariant(-1));
        m_params.insert(MatchMarker1Role + i, i < markers.size() ? QVariant(markers.at(i)) : QVariant(-1));
    }
    m_params.insert(ScoreRole, QVariant(score));
    m_params.insert(WinnerRole, QVariant(winner));
}
