#pragma once

#include <QString>

// One line on standard output, stamped with the time of day, flushed at once so that a script
// reading the feeder's output sees every step as it happens.
void feederLog(const QString& line);

// "1 document", "3 documents".
QString documentCount(int count);
