/*
 * Makes a cut row, which carries its kind and no text or numbers.
 */
#include "rows/rowcut.h"

RowCut::RowCut()
{
    m_kind = Kind::Cut;
}
