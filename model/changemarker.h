#pragma once

#include "rows/rowmodel.h"

#include <QVector>

// Tells which rows of a document show a result that the document before did not: an archer, a
// team or a match line is paired with its line of the previous document by who it is, not by
// where it stands, so that rows only pushed down by a new one are not taken for changed. A pure
// step, like the row builder: two lists of rows in, one answer per new row out.
class ChangeMarker
{
public:
    // Headings, cuts, blanks and adverts carry no result of their own.
    static constexpr int NotMarkable = -1;
    // A newcomer, or a line whose result changed.
    static constexpr int Changed = -2;

    // For each row of `after`: the index in `before` of the same line with the same result, or
    // one of the two values above. Lines that appear more than once are paired in their order.
    static QVector<int> compare(const QVector<RowModel>& before, const QVector<RowModel>& after);
};
