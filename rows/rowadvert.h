/*
 * Declares the advert row kind, which adds only a constructor to RowModel.
 */
#pragma once

#include "rows/rowmodel.h"

class RowAdvert : public RowModel
{
public:
    RowAdvert(int span, const QString& location);
};
