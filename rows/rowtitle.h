/*
 * Declares the title row kind, which adds only a constructor.
 */
#pragma once

#include "rows/rowmodel.h"

class RowTitle : public RowModel
{
public:
    explicit RowTitle(const QString& name);
};
