// Bytes to rows: the repeated-key filter and the JSON parse, as the connection does them, plus
// ListModel::processJsonDocument (rows, title, reset, scroll
// decision), beside the parse alone and the model's part alone. The model's log lines go to a
// no-op handler, except in the "Logged" cases, which write them through the display's own handler
// to /dev/null to show what logging costs per document.
#include "app/messagehandler.h"
#include "benchdocuments.h"
#include "link/repeatedkeyfilter.h"
#include "model/listmodel.h"
#include "model/rowbuilder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

void silent(QtMsgType, const QMessageLogContext&, const QString&) { }

// Standard output goes to /dev/null while it lives; the benchmark's report is written after.
class StdoutToNull
{
public:
    StdoutToNull()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~StdoutToNull()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
};

// Time per archer: equal across sizes when the cost grows linearly with the document.
void perArcher(benchmark::State& state)
{
    state.counters["ns_per_archer"] = benchmark::Counter(double(state.range(0)) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Parse(benchmark::State& state)
{
    const QByteArray bytes = BenchDocuments::ranking(int(state.range(0)));
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document.isObject());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    perArcher(state);
}
BENCHMARK(BM_Parse)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void bytesToRows(benchmark::State& state, QtMessageHandler handler)
{
    const QByteArray bytes = BenchDocuments::ranking(int(state.range(0)));
    ListModel model;
    const QtMessageHandler previous = qInstallMessageHandler(handler);
    {
        StdoutToNull quiet;
        for (auto _ : state) {
            QByteArray text = bytes;
            RepeatedKeyFilter::apply(text);
            model.processJsonDocument(QJsonDocument::fromJson(text));
        }
    }
    qInstallMessageHandler(previous);
    if (model.rowCount() < state.range(0))
        state.SkipWithError("the document gave too few rows");
    state.SetBytesProcessed(state.iterations() * bytes.size());
    perArcher(state);
}

void BM_BytesToRows(benchmark::State& state)
{
    bytesToRows(state, silent);
}
BENCHMARK(BM_BytesToRows)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BytesToRowsLogged(benchmark::State& state)
{
    bytesToRows(state, messageHandler);
}
BENCHMARK(BM_BytesToRowsLogged)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The model's part alone, on a document parsed beforehand.
void BM_RowsOnly(benchmark::State& state)
{
    const QJsonDocument document = QJsonDocument::fromJson(BenchDocuments::ranking(int(state.range(0))));
    ListModel model;
    const QtMessageHandler previous = qInstallMessageHandler(silent);
    for (auto _ : state)
        model.processJsonDocument(document);
    qInstallMessageHandler(previous);
    perArcher(state);
}
BENCHMARK(BM_RowsOnly)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The next volley of a ranking: in every category the first two archers swap places, and every
// tenth archer's score changes; the other rows stay as they were.
QJsonDocument nextVolley(const QJsonDocument& document)
{
    QJsonObject root = document.object();
    QJsonArray categories = root.value(QLatin1String("ranking")).toArray();
    for (int c = 0; c < categories.size(); ++c) {
        QJsonObject category = categories.at(c).toObject();
        QJsonArray archers = category.value(QLatin1String("archerList")).toArray();
        for (int j = 0; j < archers.size(); j += 10) {
            QJsonObject entry = archers.at(j).toObject();
            QJsonObject archer = entry.value(QLatin1String("archer")).toObject();
            archer.insert(QLatin1String("total"), archer.value(QLatin1String("total")).toInt() + 1);
            entry.insert(QLatin1String("archer"), archer);
            archers.replace(j, entry);
        }
        if (archers.size() >= 2) {
            const QJsonValue first = archers.at(0);
            archers.replace(0, archers.at(1));
            archers.replace(1, first);
        }
        category.insert(QLatin1String("archerList"), archers);
        categories.replace(c, category);
    }
    root.insert(QLatin1String("ranking"), categories);
    return QJsonDocument(root);
}

// The model's part for a ranking followed by its next volley, over and over: each document is
// compared with the one on screen, rows announced by difference and changed lines marked.
void BM_NextVolley(benchmark::State& state)
{
    const QJsonDocument first = QJsonDocument::fromJson(BenchDocuments::ranking(int(state.range(0))));
    const QJsonDocument documents[2] = { first, nextVolley(first) };
    ListModel model;
    const QtMessageHandler previous = qInstallMessageHandler(silent);
    model.processJsonDocument(documents[0]);
    int which = 1;
    for (auto _ : state) {
        model.processJsonDocument(documents[which]);
        which = 1 - which;
    }
    qInstallMessageHandler(previous);
    perArcher(state);
}
BENCHMARK(BM_NextVolley)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Heap the model holds for a document's rows (glibc's bytes in use after the document is shown,
// less before: the parsed document itself is made beforehand), per distinct row.
void BM_RowMemory(benchmark::State& state)
{
    const QJsonDocument document = QJsonDocument::fromJson(BenchDocuments::ranking(int(state.range(0))));
    for (auto _ : state) {
        ListModel model;
        const size_t before = mallinfo2().uordblks;
        model.processJsonDocument(document);
        const size_t after = mallinfo2().uordblks;
        const int rows = model.scroll() ? model.rowCount() / 2 : model.rowCount();
        state.counters["rows"] = rows;
        state.counters["bytes_per_row"] = double(after - before) / rows;
    }
}
BENCHMARK(BM_RowMemory)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Documents built to hurt, within the stream's 16 MiB bound: what they cost the main thread (the
// model's part; the parse runs on the connection thread and is timed apart).
QJsonDocument hostileDocument(int which)
{
    switch (which) {
    case 0: { // a ranking whose list is a million zeros (2 MB of text)
        QJsonArray zeros;
        for (int i = 0; i < 1000000; ++i)
            zeros.append(0);
        return QJsonDocument(QJsonObject { { "dataType", "ranking" }, { "ranking", zeros } });
    }
    case 1: // one archer with a 7 MB name
        return QJsonDocument(QJsonObject { { "dataType", "position" },
            { "archerList", QJsonArray { QJsonObject { { "name", QString(7 * 1024 * 1024, QLatin1Char('N')) } } } } });
    case 2: // a 15 MB title
        return QJsonDocument(QJsonObject { { "dataType", "matches" }, { "title", QString(15 * 1024 * 1024, QLatin1Char('T')) } });
    default: { // nearly the most archers a document may list, with 300-character names (cut to 256)
        QJsonArray archers;
        for (int i = 0; i < RowBuilder::MaxEntries - 10; ++i)
            archers.append(QJsonObject { { "rank", QString::number(i + 1) },
                { "archer", QJsonObject { { "name", QString(300, QLatin1Char('a' + i % 26)) }, { "total", i } } } });
        return QJsonDocument(QJsonObject { { "dataType", "ranking" },
            { "ranking", QJsonArray { QJsonObject { { "runningCateg", true }, { "categName", "C" }, { "archerList", archers } } } } });
    }
    }
}

void BM_HostileDocument(benchmark::State& state)
{
    const QJsonDocument document = hostileDocument(int(state.range(0)));
    ListModel model;
    for (auto _ : state)
        model.processJsonDocument(document);
    state.counters["rows"] = model.rowCount();
    state.counters["heap_kB"] = double(mallinfo2().arena + mallinfo2().hblkhd) / 1024;
}
BENCHMARK(BM_HostileDocument)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

// One log line of the display, formatted and flushed by its handler: what each line costs.
void BM_LogLine(benchmark::State& state)
{
    const QtMessageHandler previous = qInstallMessageHandler(messageHandler);
    {
        StdoutToNull quiet;
        int n = 2000;
        for (auto _ : state)
            qDebug() << "# rows:" << n << " rowHeight:" << 30 << " areaHeight:" << 600 << " surface:" << 30 * n;
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_LogLine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The model's settings live in a throw-away test location, never in the user's store.
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(silent);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
