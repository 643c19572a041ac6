#include "rows/rowranking.h"

RowRanking::RowRanking(const QString& rank, const QString& name, int volley, int score, int overallScore,
    int shift, int trend, const QString& position, bool currentRound)
{
    m_rowType = QStringLiteral("rank");
    m_params.insert(RankRole, QVariant(rank));
    m_params.insert(NameRole, QVariant(name));
    m_params.insert(VolleyRole, QVariant(volley));
    m_params.insert(ScoreRole, QVariant(score));
    m_params.insert(OverallScoreRole, QVariant(overallScore));
    m_params.insert(ShiftRole, QVariant(shift));
    m_params.insert(TrendRole, QVariant(trend));
    m_params.insert(PositionRole, QVariant(position));
    m_params.insert(CurrentRoundRole, QVariant(currentRound));
}
