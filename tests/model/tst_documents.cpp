/*
 * Feeds JSON documents to ListModel::processJsonDocument on fresh models and compares the title
 * and the visible rows, read through rowText, with expected values. documents() takes its cases
 * from the file named by DOCUMENTS_FILE. samples() pairs sample documents with files of reviewed
 * rows. demonstrationRanking() walks the rows a model shows before any document has come. init()
 * clears the settings before each case, since a new model reads them when built.
 */
#include "model/listmodel.h"
#include "support/rowtext.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Row texts of one copy of the list: while the model scrolls it holds its rows twice, so only the
// first half is read.
QStringList modelRows(const ListModel& model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount() / (model.scroll() ? 2 : 1); ++i)
        rows << rowText(model, i);
    return rows;
}
}

// Every document goes through processJsonDocument on a fresh model and is compared with the rows
// and title it must produce; the cases live in documents.json, one per behaviour of the format.
class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void documents_data();
    void documents();
    void samples_data();
    void samples();
    void demonstrationRanking();
};

void TestDocuments::initTestCase()
{
    // Puts the standard paths into test mode before any model is built or any setting is read.
    QStandardPaths::setTestModeEnabled(true);
}

void TestDocuments::init()
{
    QSettings().clear();
}

void TestDocuments::documents_data()
{
    QTest::addColumn<QJsonDocument>("document");
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");

    QFile file(QStringLiteral(DOCUMENTS_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A file that fails to parse gives a null document whose array is empty, which the next check
    // reports.
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
    QVERIFY(!cases.isEmpty());
    for (const QJsonValue& value : cases) {
        const QJsonObject testCase = value.toObject();
        const QJsonValue document = testCase.value("document");
        QStringList rows;
        for (const QJsonValue& row : testCase.value("rows").toArray())
            rows << row.toString();
        // A case document may be an array or an object and becomes the matching QJsonDocument; any
        // other value becomes an empty object. The case's "name" names the data row.
        QTest::newRow(qPrintable(testCase.value("name").toString()))
            << (document.isArray() ? QJsonDocument(document.toArray()) : QJsonDocument(document.toObject()))
            << testCase.value("unchanged").toBool() << testCase.value("title").toString() << rows;
    }
}

void TestDocuments::documents()
{
    QFETCH(QJsonDocument, document);
    QFETCH(bool, unchanged);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);

    ListModel model;
    // The demonstration rows a fresh model shows, kept to check that an unchanged document leaves
    // them as they were.
    const QStringList before = modelRows(model);
    QSignalSpy titleSpy(&model, &ListModel::titleChanged);
    QVERIFY(titleSpy.isValid());

    model.processJsonDocument(document);

    if (unchanged) {
        QCOMPARE(modelRows(model), before);
        // A document marked unchanged keeps the startup title and emits no titleChanged.
        QCOMPARE(model.title(), QStringLiteral("Écran de réglage"));
        QCOMPARE(titleSpy.count(), 0);
        return;
    }
    QCOMPARE(model.title(), title);
    // An accepted document announces its title exactly once, with the new text as the argument.
    QCOMPARE(titleSpy.count(), 1);
    QCOMPARE(titleSpy.at(0).at(0).toString(), title);
    QCOMPARE(modelRows(model), rows);
}

// The shared sample documents against their reviewed rows (expected/<sample>.rows: the title,
// then one row per line).
void TestDocuments::samples_data()
{
    QTest::addColumn<QString>("sample");
    for (const char* name : { "ranking", "position", "matches" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDocuments::samples()
{
    QFETCH(QString, sample);
    QFile document(QStringLiteral(SAMPLES_DIR "/%1.json").arg(sample));
    QFile expected(QStringLiteral(EXPECTED_DIR "/%1.rows").arg(sample));
    QVERIFY(document.open(QIODevice::ReadOnly));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the final newline; the first line is the title
    // and every other line is one row.
    QStringList lines = QString::fromUtf8(expected.readAll()).split('\n', Qt::SkipEmptyParts);
    const QString title = lines.takeFirst();

    ListModel model;
    model.processJsonDocument(QJsonDocument::fromJson(document.readAll()));
    QCOMPARE(model.title(), title);
    QCOMPARE(modelRows(model), lines);
}

void TestDocuments::demonstrationRanking()
{
    struct Archer {
        int categ;
        const char* rank;
        bool currentRun;
        const char* position;
        int trend;
        int shift;
    };
    // Expected rank, run flag, position, trend and shift for each archer of the demonstration, in
    // list order, grouped by categ number.
    const Archer archers[] = { { 1, "1", true, "1A", 2, 1 }, { 1, "2", false, "1B", 1, -3 },
        { 1, "--", true, "1C", 0, 3 }, { 1, "3", false, "1D", -1, 4 }, { 1, "4", true, "2A", -2, -6 },
        { 1, "5", true, "2B", 2, -1 }, { 1, "6", true, "2C", 1, 0 }, { 1, "7", true, "2D", 0, 0 },
        { 1, "8", true, "3A", -1, 0 }, { 1, "22", true, "3B", -2, -2 }, { 2, "1", true, "3C", 2, 2 },
        { 2, "1", true, "3D", 1, -2 }, { 2, "1", true, "4A", 0, 0 }, { 2, "1", true, "4B", -1, 0 },
        { 3, "1", true, "4C", -2, 0 }, { 3, "1", true, "4D", 2, 2 }, { 3, "1", true, "5A", 1, -2 },
        { 4, "1", true, "5B", 0, 0 }, { 4, "1", true, "5C", -1, 0 }, { 4, "1", true, "5D", 3, 0 },
        { 4, "1", true, "6A", -2, 0 }, { 4, "1", true, "6B", 1, 0 } };

    ListModel model;
    QCOMPARE(model.title(), QStringLiteral("Écran de réglage"));
    // 22 archers, two rows (blank and categ) for each of the 4 archer categories, then 9 team
    // rows: 22 + 8 + 9 = 39.
    QCOMPARE(model.rowCount(), 39);
    QVERIFY(!model.scroll());

    int position = 0;
    int categ = 0;
    // Each change of categ number is preceded in the list by a blank row and a categ row, so
    // position moves two extra steps there.
    for (const Archer& archer : archers) {
        if (archer.categ != categ) {
            categ = archer.categ;
            QCOMPARE(rowText(model, position++), QStringLiteral("blank"));
            QCOMPARE(model.rowData(position++, RowModel::RowTypeRole).toString(), QStringLiteral("categ"));
        }
        // Names are read back from the model and only checked to be non-empty; every other field
        // must match the table.
        const QString name = model.rowData(position, RowModel::NameRole).toString();
        QVERIFY(!name.isEmpty());
        QCOMPARE(rowText(model, position++),
            QStringLiteral("rank{name:\"%1\",rank:\"%2\",position:\"%3\",volley:28,score:236,overallScore:384,"
                           "trend:%4,shift:%5,currentRound:%6}")
                .arg(name, archer.rank, archer.position)
                .arg(archer.trend)
                .arg(archer.shift)
                .arg(archer.currentRun ? "true" : "false"));
    }
    const QStringList teams { "blank", "categ{name:\"- Equipe catégorie 1\"}", "team{name:\"Club 1\",rank:1,score:300}",
        "team{name:\"Club 2\",rank:2,score:256}", "blank", "categ{name:\"- Equipe catégorie 2\"}",
        "team{name:\"Club 3\",rank:1,score:300}", "team{name:\"Club 4\",rank:2,score:300}",
        "team{name:\"Club 5\",rank:3,score:300}" };
    for (const QString& team : teams)
        QCOMPARE(rowText(model, position++), team);
    // Ending on exactly 39 shows that no row is missing or left over after the teams.
    QCOMPARE(position, 39);
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
