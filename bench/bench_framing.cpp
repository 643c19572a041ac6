// Framing alone: the StreamFramer on an in-memory stream of documents fed in blocks of 1 to 64 KiB,
// beside a bare memchr for the terminator over the same blocks and beside the JSON parse of the
// same documents. All three report the stream's bytes per second.
#include "benchdocuments.h"
#include "link/repeatedkeyfilter.h"
#include "link/streamframer.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Enough copies of the document, each ended by 0x04, for a stream of at least 8 MiB.
QByteArray stream(int archers)
{
    const QByteArray document = BenchDocuments::ranking(archers) + StreamFramer::EndOfDocument;
    const int copies = qMax(1, (8 << 20) / document.size());
    QByteArray bytes;
    bytes.reserve(copies * document.size());
    for (int i = 0; i < copies; ++i)
        bytes += document;
    return bytes;
}

void framerArgs(benchmark::internal::Benchmark* b)
{
    for (int archers : BenchDocuments::ArcherCounts)
        for (int block : { 1024, 4096, 16384, 65536 })
            b->Args({ archers, block });
}

void BM_Framer(benchmark::State& state)
{
    const QByteArray bytes = stream(int(state.range(0)));
    const int block = int(state.range(1));
    qint64 documents = 0;
    StreamFramer framer([&](const QByteArray& document) {
        benchmark::DoNotOptimize(document.constData());
        ++documents;
    });
    for (auto _ : state) {
        for (int i = 0; i < bytes.size(); i += block)
            framer.feed(bytes.constData() + i, qMin(block, bytes.size() - i));
    }
    if (documents == 0)
        state.SkipWithError("no document framed");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Framer)->Apply(framerArgs)->Unit(benchmark::kMillisecond);

void BM_Memchr(benchmark::State& state)
{
    const QByteArray bytes = stream(int(state.range(0)));
    const int block = int(state.range(1));
    for (auto _ : state) {
        qint64 terminators = 0;
        for (int i = 0; i < bytes.size(); i += block) {
            const char* p = bytes.constData() + i;
            const char* end = p + qMin(block, bytes.size() - i);
            while ((p = static_cast<const char*>(std::memchr(p, StreamFramer::EndOfDocument, end - p)))) {
                ++terminators;
                ++p;
            }
        }
        benchmark::DoNotOptimize(terminators);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Memchr)->Apply(framerArgs)->Unit(benchmark::kMillisecond);

// The parse of what the framer hands over, counted against the bytes of the stream it came from.
void BM_ParseFramed(benchmark::State& state)
{
    const int archers = int(state.range(0));
    const QByteArray sent = BenchDocuments::ranking(archers);
    QByteArray framed = sent;
    framed.replace('\n', QByteArray());
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(framed);
        benchmark::DoNotOptimize(document.isObject());
    }
    state.SetBytesProcessed(state.iterations() * (sent.size() + 1));
}
BENCHMARK(BM_ParseFramed)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The scan for repeated keys that runs before each parse, on a document that has none.
void BM_RepeatedKeyFilter(benchmark::State& state)
{
    QByteArray framed = BenchDocuments::ranking(int(state.range(0)));
    framed.replace('\n', QByteArray());
    for (auto _ : state)
        benchmark::DoNotOptimize(RepeatedKeyFilter::apply(framed));
    state.SetBytesProcessed(state.iterations() * framed.size());
}
BENCHMARK(BM_RepeatedKeyFilter)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
