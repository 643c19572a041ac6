#include "rows/rowposition.h"

RowPosition::RowPosition(const QString& name, const QString& categ, const QString& position, bool trispot)
{
    m_rowType = QStringLiteral("position");
    m_params.insert(NameRole, QVariant(name));
    m_params.insert(CategRole, QVariant(categ));
    m_params.insert(PositionRole, QVariant(position));
    m_params.insert(TrispotRole, QVariant(trispot));
}
