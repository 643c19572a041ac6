/*
 * Makes a team row with the name as its only text and the rank and score as numbers.
 */
#include "rows/rowteam.h"

RowTeam::RowTeam(int rank, const QString& name, int score)
{
    m_kind = Kind::Team;
    setTexts(name);
    m_values[0] = rank;
    m_values[1] = score;
}
