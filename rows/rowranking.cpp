/*
 * Makes a ranking row with three texts, five numbers in fixed slots and the current-round flag.
 */
#include "rows/rowranking.h"

RowRanking::RowRanking(const QString& rank, const QString& name, int volley, int score, int overallScore,
    int shift, int trend, const QString& position, bool currentRound)
{
    m_kind = Kind::Ranking;
    // The name goes first although rank is the first argument, because data reads text 0 as the
    // name and text 1 as the rank.
    setTexts(name, rank, position);
    m_values[0] = volley;
    m_values[1] = score;
    m_values[2] = overallScore;
    m_values[3] = shift;
    m_values[4] = trend;
    m_flag = currentRound;
}
