#include "rows/rowcateg.h"

RowCateg::RowCateg(const QString& name)
{
    m_rowType = QStringLiteral("categ");
    m_params.insert(NameRole, QVariant(name));
}
