#include "model/listmodel.h"
#include "support/logcapture.h"
#include "support/rowtext.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>

namespace {
// A position document of n rows named 0..n-1: the simplest way to get exactly n document rows.
QJsonDocument positions(int n, const QString& type = QStringLiteral("position"))
{
    QJsonArray archers;
    for (int i = 0; i < n; ++i)
        archers.append(QJsonObject { { "name", QString::number(i) } });
    return QJsonDocument(QJsonObject { { "dataType", type }, { "archerList", archers } });
}

QJsonDocument categories(const QStringList& names)
{
    QJsonArray ranking;
    for (const QString& name : names)
        ranking.append(QJsonObject { { "categName", name }, { "runningCateg", true },
            { "archerList", QJsonArray { QJsonObject {}, QJsonObject {} } } });
    return QJsonDocument(QJsonObject { { "dataType", "ranking" }, { "ranking", ranking } });
}

QString checkScrollLine(int n, int rowHeight, int area)
{
    return QStringLiteral("# rows: %1  rowHeight: %2  areaHeight: %3  surface: %4")
        .arg(n)
        .arg(rowHeight)
        .arg(area)
        .arg(qint64(n) * rowHeight);
}
}

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void rowMapping_data();
    void rowMapping();
    void emptyModel();
    void documentsResetAndAnnounce();
    void scrollDecision_data();
    void scrollDecision();
    void scrollDecisionLogsAndStaysQuietWhenUnchanged();
    void rowHeightSteps_data();
    void rowHeightSteps();
    void storedValuesUsedUnchanged();
    void unusableStoredValuesFallBack_data();
    void unusableStoredValuesFallBack();
    void subtitleFollowsTheRowUnderTheBar();
    void advertBlock_data();
    void advertBlock();
    void advertLineCountSteps_data();
    void advertLineCountSteps();
    void storedEvenLineCountMadeOdd();
    void advertChangesDoNotStartScrolling();
    void setAdvertFileLogsAndStores();
    void storedAdvertFileChecked_data();
    void storedAdvertFileChecked();
    void positionKeptOnlyForTheSameKindOfDocument();
    void unusableDemonstrationDocument_data();
    void unusableDemonstrationDocument();
};

void TestListModel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestListModel::init()
{
    QSettings().clear();
}

void TestListModel::rowMapping_data()
{
    QTest::addColumn<bool>("scroll");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    // 10 document rows then 6 advert rows (blank x3, advert, blank x2).
    const QString advert = QStringLiteral("advert{span:5,location:\"\"}");
    QTest::newRow("still, first") << false << 0 << "position{name:\"0\",position:\"?\",categ:\"?\",trispot:false}";
    QTest::newRow("still, last document row") << false << 9 << "position{name:\"9\",position:\"?\",categ:\"?\",trispot:false}";
    QTest::newRow("still, first advert row") << false << 10 << "blank";
    QTest::newRow("still, advert") << false << 13 << advert;
    QTest::newRow("still, second copy answers anyway") << false << 16 << "position{name:\"0\",position:\"?\",categ:\"?\",trispot:false}";
    QTest::newRow("scrolling, second copy") << true << 25 << "position{name:\"9\",position:\"?\",categ:\"?\",trispot:false}";
    QTest::newRow("scrolling, second advert") << true << 29 << advert;
    QTest::newRow("scrolling, last") << true << 31 << "blank";
    QTest::newRow("past the end") << true << 32 << "<invalid>";
    QTest::newRow("negative") << true << -1 << "<invalid>";
}

void TestListModel::rowMapping()
{
    QFETCH(bool, scroll);
    QFETCH(int, position);
    QFETCH(QString, expected);

    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDisplayAdvert(true);
    model.setScrollAreaHeight(scroll ? 100 : 9999);
    model.processJsonDocument(positions(10));

    QCOMPARE(model.scroll(), scroll);
    QCOMPARE(model.rowCount(), scroll ? 32 : 16);
    const QVariant type = model.rowData(position, RowModel::RowTypeRole);
    QCOMPARE(type.isValid() ? rowText(model, position) : QStringLiteral("<invalid>"), expected);
    if (position >= 0 && position < model.rowCount())
        QCOMPARE(model.data(model.index(position), RowModel::RowTypeRole), type);
}

void TestListModel::emptyModel()
{
    ListModel model;
    model.setScrollAreaHeight(0); // any non-empty list would scroll
    model.processJsonDocument(QJsonDocument(QJsonObject { { "dataType", "matches" } }));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.scroll());
    QVERIFY(!model.rowData(0, RowModel::RowTypeRole).isValid());
}

void TestListModel::documentsResetAndAnnounce()
{
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy titles(&model, &ListModel::titleChanged);
    QVERIFY(resets.isValid() && titles.isValid());

    const QJsonDocument document(QJsonObject { { "dataType", "matches" }, { "title", "Finale" } });
    model.processJsonDocument(document);
    model.processJsonDocument(document);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(titles.count(), 2);
    QCOMPARE(titles.at(1).at(0).toString(), QStringLiteral("Finale"));

    LogCapture log;
    model.processJsonDocument(QJsonDocument(QJsonObject {}));
    model.processJsonDocument(QJsonDocument());
    model.processJsonDocument(QJsonDocument(QJsonObject { { "dataType", "Matches" } }));
    QCOMPARE(log.count("Root object is empty"), 2);
    QVERIFY(log.contains("unknown document type:  \"Matches\""));
    QCOMPARE(resets.count(), 2);
    QCOMPARE(titles.count(), 2);
    QCOMPARE(model.dataType(), QStringLiteral("Matches"));
    QCOMPARE(model.title(), QStringLiteral("Finale"));
}

void TestListModel::scrollDecision_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("scroll");
    QTest::newRow("19 rows fill 570 exactly") << 19 << false;
    QTest::newRow("20 rows overflow") << 20 << true;
}

void TestListModel::scrollDecision()
{
    QFETCH(int, rows);
    QFETCH(bool, scroll);

    ListModel model;
    model.processJsonDocument(positions(rows));
    QVERIFY(!model.scroll());
    QSignalSpy spy(&model, &ListModel::scrollChanged);
    LogCapture log;
    model.setScrollAreaHeight(570);

    QCOMPARE(model.scroll(), scroll);
    QCOMPARE(model.rowCount(), scroll ? 2 * rows : rows);
    QVERIFY(log.contains(checkScrollLine(rows, 30, 570)));
    QCOMPARE(log.contains("It is NOT scrolling => go scroll !"), scroll);
    QCOMPARE(spy.count(), scroll ? 1 : 0);
    if (scroll)
        QCOMPARE(spy.at(0).at(0).toBool(), true);
}

void TestListModel::scrollDecisionLogsAndStaysQuietWhenUnchanged()
{
    ListModel model;
    model.setScrollAreaHeight(100);
    QVERIFY(model.scroll());
    QSignalSpy scrollSpy(&model, &ListModel::scrollChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    LogCapture log;

    model.checkScroll();
    QCOMPARE(log.messages(), QStringList { checkScrollLine(39, 30, 100) });
    QCOMPARE(scrollSpy.count(), 0);
    QCOMPARE(resets.count(), 0);

    // An unchanged row height does not even run the decision; an unchanged area still resets.
    log.clear();
    model.setRowHeight(30);
    QVERIFY(log.messages().isEmpty());
    model.setScrollAreaHeight(100);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(log.messages(), (QStringList { "setScrollAreaHeight= 100", checkScrollLine(39, 30, 100) }));

    log.clear();
    model.setScrollAreaHeight(5000);
    QVERIFY(log.contains("It is scrolling => stop scroll !"));
    QCOMPARE(scrollSpy.count(), 1);
    QCOMPARE(model.rowCount(), 39);
}

void TestListModel::rowHeightSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("expected");
    QTest::newRow("down at 15 stays") << 15 << false << 15;
    QTest::newRow("down from 16") << 16 << false << 15;
    QTest::newRow("up at 150 stays") << 150 << true << 150;
    QTest::newRow("up from 149") << 149 << true << 150;
    QTest::newRow("up at stored 200 stays") << 200 << true << 200;
    QTest::newRow("down from stored 200") << 200 << false << 199;
    QTest::newRow("up from stored 3") << 3 << true << 4;
}

void TestListModel::rowHeightSteps()
{
    QFETCH(int, start);
    QFETCH(bool, increase);
    QFETCH(int, expected);

    QSettings().setValue("rowHeight", start);
    ListModel model;
    QCOMPARE(model.rowHeight(), start);
    QSignalSpy spy(&model, &ListModel::rowHeightChanged);
    increase ? model.incRowHeight() : model.decRowHeight();
    QCOMPARE(model.rowHeight(), expected);
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
    if (expected != start)
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
    QCOMPARE(QSettings().value("rowHeight").toInt(), expected);
}

void TestListModel::storedValuesUsedUnchanged()
{
    {
        ListModel model;
        model.setRowHeight(42);
        model.setDisplayAdvert(true);
        model.setAdvertLineCount(9);
    }
    ListModel restarted;
    QCOMPARE(restarted.rowHeight(), 42);
    QVERIFY(restarted.displayAdvert());
    QCOMPARE(restarted.advertLineCount(), 9);
    QCOMPARE(restarted.rowCount(), 39 + 10);
}

void TestListModel::unusableStoredValuesFallBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warned");
    QTest::newRow("row height 0") << "rowHeight" << QVariant(0) << 30 << true;
    QTest::newRow("row height negative") << "rowHeight" << QVariant(-40) << 30 << true;
    QTest::newRow("row height huge") << "rowHeight" << QVariant(100000) << 30 << true;
    QTest::newRow("row height not a number") << "rowHeight" << QVariant("grand") << 30 << true;
    QTest::newRow("row height 200 kept") << "rowHeight" << QVariant(200) << 200 << false;
    QTest::newRow("row height 1 kept") << "rowHeight" << QVariant(1) << 1 << false;
    QTest::newRow("line count in the millions") << "advertLineCount" << QVariant(5000000) << 5 << true;
    QTest::newRow("line count beyond int") << "advertLineCount" << QVariant(qlonglong(1) << 40) << 5 << true;
    QTest::newRow("line count 0 kept") << "advertLineCount" << QVariant(0) << 0 << false;
    QTest::newRow("line count 33 kept") << "advertLineCount" << QVariant(33) << 33 << false;
}

void TestListModel::unusableStoredValuesFallBack()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    QFETCH(bool, warned);

    QSettings().setValue(key, stored);
    LogCapture log;
    ListModel model;
    QCOMPARE(model.property(qPrintable(key)).toInt(), expected);
    bool warning = false;
    for (const QString& line : log.messages())
        warning |= line.startsWith(QStringLiteral("Stored setting \"%1\"").arg(key));
    QCOMPARE(warning, warned);
}

void TestListModel::subtitleFollowsTheRowUnderTheBar()
{
    ListModel model;
    model.processJsonDocument(categories({ "Arc nu", "Poulies" }));
    // blank, categ "Arc nu", rank, rank, blank, categ "Poulies", rank, rank
    QSignalSpy spy(&model, &ListModel::subtitleChanged);

    model.setCurrentRowIndex(0);
    QCOMPARE(model.subtitle(), QStringLiteral("Arc nu"));
    model.setCurrentRowIndex(1); // a ranking row changes nothing
    QCOMPARE(model.subtitle(), QStringLiteral("Arc nu"));
    model.setCurrentRowIndex(3); // blank clears
    QCOMPARE(model.subtitle(), QString());
    model.setCurrentRowIndex(4);
    QCOMPARE(model.subtitle(), QStringLiteral("Poulies"));
    model.setCurrentRowIndex(4); // emitted again although unchanged
    model.setCurrentRowIndex(500); // no row: unchanged
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.at(1).at(0).toString(), QString());
    QCOMPARE(model.subtitle(), QStringLiteral("Poulies"));

    // A new document leaves the subtitle as it was.
    model.processJsonDocument(positions(3));
    QCOMPARE(model.subtitle(), QStringLiteral("Poulies"));
}

void TestListModel::advertBlock_data()
{
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows");
    const QString b = QStringLiteral("blank");
    QTest::newRow("off") << false << 5 << QStringList {};
    QTest::newRow("count 5") << true << 5 << QStringList { b, b, b, "advert{span:5,location:\"\"}", b, b };
    QTest::newRow("count 7") << true << 7 << QStringList { b, b, b, b, "advert{span:7,location:\"\"}", b, b, b };
    QTest::newRow("count 0") << true << 0 << QStringList {};
    QTest::newRow("count -3") << true << -3 << QStringList {};
}

void TestListModel::advertBlock()
{
    QFETCH(bool, display);
    QFETCH(int, count);
    QFETCH(QStringList, rows);

    QSettings().setValue("advertLineCount", count);
    QSettings().setValue("displayAdvert", display);
    ListModel model;
    model.processJsonDocument(positions(2));
    QCOMPARE(model.rowCount(), 2 + rows.size());
    QStringList adverts;
    for (int i = 2; i < model.rowCount(); ++i)
        adverts << rowText(model, i);
    QCOMPARE(adverts, rows);
}

void TestListModel::advertLineCountSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("expected");
    QTest::newRow("down at 5 stays") << 5 << false << 5;
    QTest::newRow("down from 7") << 7 << false << 5;
    QTest::newRow("up at 31 stays") << 31 << true << 31;
    QTest::newRow("up from 29") << 29 << true << 31;
    QTest::newRow("up from stored 30") << 30 << true << 32;
}

void TestListModel::advertLineCountSteps()
{
    QFETCH(int, start);
    QFETCH(bool, increase);
    QFETCH(int, expected);

    QSettings().setValue("advertLineCount", start);
    ListModel model; // adverts off: the count is kept as stored
    QSignalSpy spy(&model, &ListModel::advertLineCountChanged);
    increase ? model.incAdvertLineCount() : model.decAdvertLineCount();
    QCOMPARE(model.advertLineCount(), expected);
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
    QCOMPARE(QSettings().value("advertLineCount").toInt(), expected);
}

void TestListModel::storedEvenLineCountMadeOdd()
{
    QSettings().setValue("advertLineCount", 6);
    QSettings().setValue("displayAdvert", true);
    ListModel model;
    QCOMPARE(model.advertLineCount(), 7);
    QCOMPARE(QSettings().value("advertLineCount").toInt(), 6);

    // Stepping from an even stored value announces the count after it was made odd.
    QSignalSpy spy(&model, &ListModel::advertLineCountChanged);
    model.setAdvertLineCount(10);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 11);
    QCOMPARE(QSettings().value("advertLineCount").toInt(), 10);
}

void TestListModel::advertChangesDoNotStartScrolling()
{
    ListModel model;
    model.setScrollAreaHeight(39 * 30);
    QVERIFY(!model.scroll());
    QSignalSpy displaySpy(&model, &ListModel::displayAdvertChanged);
    model.setDisplayAdvert(true);
    model.setDisplayAdvert(true); // announced on every call
    model.incAdvertLineCount();
    QVERIFY(!model.scroll());
    QCOMPARE(displaySpy.count(), 2);
    QCOMPARE(model.rowCount(), 39 + 8);
    model.checkScroll();
    QVERIFY(model.scroll());
}

void TestListModel::setAdvertFileLogsAndStores()
{
    ListModel model;
    model.setDisplayAdvert(true);
    QSignalSpy spy(&model, &ListModel::advertFileChanged);
    LogCapture log;
    model.setAdvertFile("file:///tmp/a b.png");
    model.setAdvertFile(QString());
    QCOMPARE(log.messages().first(), QStringLiteral("Setting advertFile to  \"file:///tmp/a b.png\""));
    QVERIFY(log.contains("Setting advertFile to  \"\""));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(QSettings().value("advertFile").toString(), QString());
    QCOMPARE(rowText(model, 39 + 3), QStringLiteral("advert{span:5,location:\"\"}"));
}

void TestListModel::storedAdvertFileChecked_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");

    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Bannière partenaires.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QTest::newRow("accents and spaces") << QUrl::fromLocalFile(path).toString() << true;
    QTest::newRow("percent-encoded") << QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()) << true;
    QTest::newRow("missing file") << QUrl::fromLocalFile(dir.path() + "/absent.png").toString() << false;
    QTest::newRow("a folder") << QUrl::fromLocalFile(dir.path()).toString() << false;
    QTest::newRow("not a local file") << "http://example.org/banner.png" << false;
    QTest::newRow("bare path") << path << false;
    QTest::newRow("empty") << QString() << false;
}

void TestListModel::storedAdvertFileChecked()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);

    QSettings().setValue("advertFile", stored);
    ListModel model;
    QCOMPARE(model.advertFile(), kept ? stored : QString());
    QCOMPARE(QSettings().value("advertFile").toString(), kept ? stored : QString());
}

void TestListModel::positionKeptOnlyForTheSameKindOfDocument()
{
    ListModel model;
    QList<bool> keeps;
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { keeps << model.keepsPosition(); });

    model.processJsonDocument(categories({ "A" })); // same kind as the demonstration
    model.processJsonDocument(positions(3));
    model.processJsonDocument(positions(4));
    model.setScrollAreaHeight(10); // starts scrolling: one more reset
    model.processJsonDocument(QJsonDocument(QJsonObject { { "dataType", "matches" } }));
    QCOMPARE(keeps, (QList<bool> { true, false, true, true, true, false, true }));
    QVERIFY(model.keepsPosition());
}

void TestListModel::unusableDemonstrationDocument_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<QString>("warning");

    QTest::newRow("missing") << QByteArray() << "Cannot open file";
    QTest::newRow("cut short") << QByteArray(R"({"dataType": "position", "archerList": [)")
                               << "Error while parsing json:  \"unterminated array\"";
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "Error while parsing json:  \"illegal value\"";
}

void TestListModel::unusableDemonstrationDocument()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("democontent.json");
    if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    ListModel model;
    model.processJsonDocument(positions(3));
    LogCapture log;
    model.displayDemoContent(path);
    QVERIFY2(log.contains(warning), qPrintable(log.messages().join('\n')));
    // The rows on screen stay as they were.
    QCOMPARE(model.dataType(), QStringLiteral("position"));
    QCOMPARE(model.rowData(2, RowModel::NameRole).toString(), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(TestListModel)
#include "tst_listmodel.moc"
