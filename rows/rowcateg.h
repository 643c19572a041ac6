/*
 * Declares the category row kind, which adds only a constructor.
 */
#pragma once

#include "rows/rowmodel.h"

class RowCateg : public RowModel
{
public:
    explicit RowCateg(const QString& name);
};
