#pragma once

#include "rows/rowmodel.h"

#include <QString>
#include <QVariant>

// A row as one line of text, roles in role-number order, strings quoted so that a rank held as
// text ("1") and one held as an int (1) never compare equal: rank{name:"A",rank:"1",volley:28}.
QString rowText(const RowModel& row);
QString valueText(const QVariant& value);

class ListModel;
// The row at a position of the model's displayed sequence, read through rowData only.
QString rowText(const ListModel& model, int position);
