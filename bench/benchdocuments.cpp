/*
 * Finds and reads the ranking documents the benchmarks use, from the directory the build passes in
 * BENCH_DOCUMENT_DIR.
 */
#include "benchdocuments.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace BenchDocuments {

QString path(int archers)
{
    return QStringLiteral(BENCH_DOCUMENT_DIR "/ranking-%1.json").arg(archers);
}

QByteArray ranking(int archers)
{
    QFile file(path(archers));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s: build the bench_documents target\n", qPrintable(file.fileName()));
        // A missing document ends the process, so callers never receive empty bytes.
        std::exit(1);
    }
    return file.readAll();
}

} // namespace BenchDocuments
