/*
 * Declares the match row kind and the number of volley and marker slots it fills.
 */
#pragma once

#include "rows/rowmodel.h"

#include <QList>

class RowMatch : public RowModel
{
public:
    static constexpr int MaxVolleys = 5;

    RowMatch(int rank, const QString& name, QList<int> volleys, QList<bool> markers, int score, bool winner);
};
