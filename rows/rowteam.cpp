#include "rows/rowteam.h"

RowTeam::RowTeam(int rank, const QString& name, int score)
{
    m_rowType = QStringLiteral("team");
    m_params.insert(RankRole, QVariant(rank));
    m_params.insert(NameRole, QVariant(name));
    m_params.insert(ScoreRole, QVariant(score));
}
