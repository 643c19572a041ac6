/*
 * Makes an advert row, with the span in the first number slot and the location as its only text.
 */
#include "rows/rowadvert.h"

RowAdvert::RowAdvert(int span, const QString& location)
{
    m_kind = Kind::Advert;
    m_values[0] = span;
    setTexts(location);
}
