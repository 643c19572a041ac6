/*
 * Makes a title row whose only text is the title.
 */
#include "rows/rowtitle.h"

RowTitle::RowTitle(const QString& name)
{
    m_kind = Kind::Title;
    setTexts(name);
}
