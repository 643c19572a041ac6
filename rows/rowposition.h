/*
 * Declares the position row kind, which adds only a constructor.
 */
#pragma once

#include "rows/rowmodel.h"

class RowPosition : public RowModel
{
public:
    RowPosition(const QString& name, const QString& categ, const QString& position, bool trispot);
};
