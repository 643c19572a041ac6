/*
 * Declares the ranking row kind, whose rank and position arrive as text.
 */
#pragma once

#include "rows/rowmodel.h"

class RowRanking : public RowModel
{
public:
    RowRanking(const QString& rank, const QString& name, int volley, int score, int overallScore, int shift,
        int trend, const QString& position, bool currentRound);
};
