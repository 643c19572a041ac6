/*
 * Makes a position row with name, category and position stored as three back-to-back texts, plus
 * the trispot flag.
 */
#include "rows/rowposition.h"

RowPosition::RowPosition(const QString& name, const QString& categ, const QString& position, bool trispot)
{
    m_kind = Kind::Position;
    setTexts(name, categ, position);
    m_flag = trispot;
}
