/*
 * Makes a category row whose only text is the category name.
 */
#include "rows/rowcateg.h"

RowCateg::RowCateg(const QString& name)
{
    m_kind = Kind::Categ;
    setTexts(name);
}
