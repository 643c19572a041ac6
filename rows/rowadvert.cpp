#include "rows/rowadvert.h"

RowAdvert::RowAdvert(int span, const QString& location)
{
    m_rowType = QStringLiteral("advert");
    m_params.insert(SpanRole, QVariant(span));
    m_params.insert(LocationRole, QVariant(location));
}
