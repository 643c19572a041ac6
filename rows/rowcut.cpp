#include "rows/rowcut.h"

RowCut::RowCut()
{
    m_rowType = QStringLiteral("cut");
}
