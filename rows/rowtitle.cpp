#include "rows/rowtitle.h"

RowTitle::RowTitle(const QString& name)
{
    m_rowType = QStringLiteral("title");
    m_params.insert(NameRole, QVariant(name));
}
