/*
 * Declares the cut row kind, which is built from no arguments.
 */
#pragma once

#include "rows/rowmodel.h"

class RowCut : public RowModel
{
public:
    RowCut();
};
