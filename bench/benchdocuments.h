#pragma once

#include <QByteArray>
#include <QString>

// The ranking documents that the benchmarks run on, made by scoreboard-samplegen at build time.
namespace BenchDocuments {

const int ArcherCounts[] = { 200, 2000, 10000 };

QString path(int archers);
// The document's bytes as the server sends them (pretty-printed, without the 0x04 terminator).
QByteArray ranking(int archers);

} // namespace BenchDocuments
