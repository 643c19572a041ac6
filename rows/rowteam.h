/*
 * Declares the team row kind, which adds only a constructor.
 */
#pragma once

#include "rows/rowmodel.h"

class RowTeam : public RowModel
{
public:
    RowTeam(int rank, const QString& name, int score);
};
