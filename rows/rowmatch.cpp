#include "rows/rowmatch.h"

RowMatch::RowMatch(int rank, const QString& name, QList<int> volleys, QList<bool> markers, int score, bool winner)
{
    m_kind = Kind::Match;
    setTexts(name);
    m_values[0] = rank;
    m_values[1] = score;
    // Always five volley and five marker slots, so the view lays out exactly five boxes.
    for (int i = 0; i < MaxVolleys; ++i) {
        m_values[2 + i] = i < volleys.size() ? volleys.at(i) : -1;
        m_markers[i] = i < markers.size() ? qint8(markers.at(i) ? 1 : 0) : qint8(-1);
    }
    m_flag = winner;
}
