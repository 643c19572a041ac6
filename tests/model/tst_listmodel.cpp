/*
 * Exercises ListModel as a QAbstractItemModel. It covers how document rows, the advert block and
 * the scrolling second copy map to positions, when the list scrolls, how stored settings are read,
 * bounded and written back, how the subtitle follows the current row, and how change marks appear
 * and end. Tests drive the model with documents built by the helpers here, watch signals with
 * QSignalSpy and log lines with LogCapture, and let QAbstractItemModelTester check consistency.
 * Mirror replays only announced row changes, so incremental updates can be compared with a model
 * built afresh. Clocks injected through setClock let mark durations be checked without waiting.
 */
#include "model/listmodel.h"
#include "model/rowbuilder.h"
#include "support/logcapture.h"
#include "support/rowtext.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

#include <sys/stat.h>

namespace {
// A position document of exactly n rows: the leading blank row, then archers named 1..n-1, so
// that the archer at position p is named p.
QJsonDocument positions(int n, const QString& type = QStringLiteral("position"))
{
    QJsonArray archers;
    for (int i = 1; i < n; ++i)
        archers.append(QJsonObject { { "name", QString::number(i) } });
    return QJsonDocument(QJsonObject { { "dataType", type }, { "archerList", archers } });
}

// A ranking of running categories with the given names, each holding two empty archer objects, so
// each category shows as blank, categ, rank, rank.
QJsonDocument categories(const QStringList& names)
{
    QJsonArray ranking;
    for (const QString& name : names)
        ranking.append(QJsonObject { { "categName", name }, { "runningCateg", true },
            { "archerList", QJsonArray { QJsonObject {}, QJsonObject {} } } });
    return QJsonDocument(QJsonObject { { "dataType", "ranking" }, { "ranking", ranking } });
}

// The summary line the scroll decision logs; the surface is rows times row height, taken as a
// qint64 product so large counts cannot wrap an int.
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
    void oversizedDocumentsRefused_data();
    void oversizedDocumentsRefused();
    void longTextsCut();
    void subtitleNamesTheCategoryAfterAJump();
    void announcedChangesRebuildTheRows_data();
    void announcedChangesRebuildTheRows();
    void unusableDemonstrationDocument_data();
    void unusableDemonstrationDocument();
    void marksFollowTheResults_data();
    void marksFollowTheResults();
    void marksEndAfterTheirTime_data();
    void marksEndAfterTheirTime();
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
    // With positions(10) and the default 5 advert lines the list holds 16 rows, doubled to 32 when
    // it scrolls.
    QTest::newRow("still, first") << false << 0 << "blank";
    QTest::newRow("still, first archer") << false << 1 << "position{name:\"1\",position:\"?\",categ:\"?\",trispot:false}";
    QTest::newRow("still, last document row") << false << 9 << "position{name:\"9\",position:\"?\",categ:\"?\",trispot:false}";
    QTest::newRow("still, first advert row") << false << 10 << "blank";
    QTest::newRow("still, advert") << false << 13 << advert;
    // Past the 16 rows of a still list, rowData still answers as if from a second copy: 17 - 16 =
    // 1 gives archer 1.
    QTest::newRow("still, second copy answers anyway") << false << 17 << "position{name:\"1\",position:\"?\",categ:\"?\",trispot:false}";
    // 25 - 16 = 9 is the last document row of the second copy; 29 - 16 = 13 is its advert.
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
    // At row height 30 the 16 rows need 480, more than 100 and less than 9999, which gives the
    // scroll column its value.
    model.setScrollAreaHeight(scroll ? 100 : 9999);
    model.processJsonDocument(positions(10));

    QCOMPARE(model.scroll(), scroll);
    QCOMPARE(model.rowCount(), scroll ? 32 : 16);
    const QVariant type = model.rowData(position, RowModel::RowTypeRole);
    // rowData gives an invalid variant for positions outside the list, so the row text is read
    // only when the type is valid.
    QCOMPARE(type.isValid() ? rowText(model, position) : QStringLiteral("<invalid>"), expected);
    // data() is compared only inside rowCount, where index() gives a valid index.
    if (position >= 0 && position < model.rowCount())
        QCOMPARE(model.data(model.index(position), RowModel::RowTypeRole), type);
}

void TestListModel::emptyModel()
{
    ListModel model;
    model.setScrollAreaHeight(0); // any non-empty list would scroll
    // A matches document without a targetList builds no row at all.
    model.processJsonDocument(QJsonDocument(QJsonObject { { "dataType", "matches" } }));
    QCOMPARE(model.rowCount(), 0);
    // With no rows the model does not scroll, even with a zero area.
    QVERIFY(!model.scroll());
    QVERIFY(!model.rowData(0, RowModel::RowTypeRole).isValid());
}

void TestListModel::documentsResetAndAnnounce()
{
    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy titles(&model, &ListModel::titleChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy shown(&model, &ListModel::documentShown);
    QVERIFY(resets.isValid() && titles.isValid() && changes.isValid() && inserts.isValid() && removals.isValid());

    // Another kind resets; the same document again announces its title and no row at all.
    const QJsonDocument document(QJsonObject { { "dataType", "matches" }, { "title", "Finale" } });
    model.processJsonDocument(document);
    model.processJsonDocument(document);
    // The demonstration is a ranking, so the first matches document resets once; the identical
    // second one causes no reset and no row change, yet titleChanged and documentShown fire again.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(changes.count() + inserts.count() + removals.count(), 0);
    QCOMPARE(titles.count(), 2);
    QCOMPARE(titles.at(1).at(0).toString(), QStringLiteral("Finale"));
    QCOMPARE(shown.count(), 2);

    LogCapture log;
    // An empty object and a null document are both logged as an empty root; the type check is
    // case-sensitive, so "Matches" counts as unknown.
    model.processJsonDocument(QJsonDocument(QJsonObject {}));
    model.processJsonDocument(QJsonDocument());
    model.processJsonDocument(QJsonDocument(QJsonObject { { "dataType", "Matches" } }));
    QCOMPARE(log.count("Root object is empty"), 2);
    QVERIFY(log.contains("unknown document type:  \"Matches\""));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(titles.count(), 2);
    // An unknown type is still recorded as the data type, while the title and rows of the last
    // shown document stay.
    QCOMPARE(model.dataType(), QStringLiteral("Matches"));
    QCOMPARE(model.title(), QStringLiteral("Finale"));
    QCOMPARE(shown.count(), 2); // nothing new reached the screen
}

void TestListModel::scrollDecision_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("scroll");
    // At the default row height of 30, 19 rows take 570, exactly the area, which does not scroll;
    // 20 rows take 600.
    QTest::newRow("19 rows fill 570 exactly") << 19 << false;
    QTest::newRow("20 rows overflow") << 20 << true;
}

void TestListModel::scrollDecision()
{
    QFETCH(int, rows);
    QFETCH(bool, scroll);

    ListModel model;
    model.processJsonDocument(positions(rows));
    // Before an area is set the model does not scroll, however many rows it has.
    QVERIFY(!model.scroll());
    QSignalSpy spy(&model, &ListModel::scrollChanged);
    LogCapture log;
    model.setScrollAreaHeight(570);

    QCOMPARE(model.scroll(), scroll);
    // Scrolling doubles the row count, with the second copy after the first.
    QCOMPARE(model.rowCount(), scroll ? 2 * rows : rows);
    QVERIFY(log.contains(checkScrollLine(rows, 30, 570)));
    // The "go scroll" line is logged only when the decision turns to scrolling.
    QCOMPARE(log.contains("It is NOT scrolling => go scroll !"), scroll);
    QCOMPARE(spy.count(), scroll ? 1 : 0);
    if (scroll)
        QCOMPARE(spy.at(0).at(0).toBool(), true);
}

void TestListModel::scrollDecisionLogsAndStaysQuietWhenUnchanged()
{
    ListModel model;
    // The 39 demonstration rows at height 30 need 1170, more than 100, so the list scrolls at
    // once.
    model.setScrollAreaHeight(100);
    QVERIFY(model.scroll());
    QSignalSpy scrollSpy(&model, &ListModel::scrollChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    LogCapture log;

    // Repeating the decision with nothing changed logs only its summary line, emits no
    // scrollChanged and does not reset.
    model.checkScroll();
    QCOMPARE(log.messages(), QStringList { checkScrollLine(39, 30, 100) });
    QCOMPARE(scrollSpy.count(), 0);
    QCOMPARE(resets.count(), 0);

    // An unchanged row height does not even run the decision; an area never resets the list, and
    // a list not laid out yet (no height) decides nothing.
    log.clear();
    model.setRowHeight(30);
    QVERIFY(log.messages().isEmpty());
    // Zero and negative heights are logged but decide nothing, so the list keeps scrolling.
    model.setScrollAreaHeight(0);
    model.setScrollAreaHeight(-5);
    QCOMPARE(log.messages(), (QStringList { "setScrollAreaHeight= 0", "setScrollAreaHeight= -5" }));
    QVERIFY(model.scroll());
    log.clear();
    // A usable area is logged first and then the decision it triggers.
    model.setScrollAreaHeight(100);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(log.messages(), (QStringList { "setScrollAreaHeight= 100", checkScrollLine(39, 30, 100) }));

    log.clear();
    // 5000 holds all 1170, so scrolling stops with one scrollChanged and the second copy goes
    // without a reset, leaving 39 rows.
    model.setScrollAreaHeight(5000);
    QVERIFY(log.contains("It is scrolling => stop scroll !"));
    QCOMPARE(scrollSpy.count(), 1);
    QCOMPARE(model.rowCount(), 39);
}

void TestListModel::rowHeightSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // A single step stops at 15 going down and at 150 going up, but a stored value already past a
    // bound is left where it is: 200 cannot go up but can go down to 199, and 3 can go up to 4.
    QTest::newRow("down at 15 stays") << 15 << false << 1 << 15;
    QTest::newRow("down from 16") << 16 << false << 1 << 15;
    QTest::newRow("up at 150 stays") << 150 << true << 1 << 150;
    QTest::newRow("up from 149") << 149 << true << 1 << 150;
    QTest::newRow("up at stored 200 stays") << 200 << true << 1 << 200;
    QTest::newRow("down from stored 200") << 200 << false << 1 << 199;
    QTest::newRow("up from stored 3") << 3 << true << 1 << 4;
    // A step of 5 is cut at the bound: 17 goes to 15 and 148 goes to 150, while stored 200 and 3
    // move by the full 5 away from their far side.
    QTest::newRow("page down from 40") << 40 << false << 5 << 35;
    QTest::newRow("page down from 17 stops at 15") << 17 << false << 5 << 15;
    QTest::newRow("page down at 15 stays") << 15 << false << 5 << 15;
    QTest::newRow("page up from 148 stops at 150") << 148 << true << 5 << 150;
    QTest::newRow("page up at stored 200 stays") << 200 << true << 5 << 200;
    QTest::newRow("page down from stored 200") << 200 << false << 5 << 195;
    QTest::newRow("page up from stored 3") << 3 << true << 5 << 8;
    // A step of 0 changes nothing and emits no signal.
    QTest::newRow("no step") << 40 << true << 0 << 40;
}

void TestListModel::rowHeightSteps()
{
    QFETCH(int, start);
    QFETCH(bool, increase);
    QFETCH(int, step);
    QFETCH(int, expected);

    // The model reads rowHeight from the settings when it is built, so the value must be stored
    // before construction.
    QSettings().setValue("rowHeight", start);
    ListModel model;
    QCOMPARE(model.rowHeight(), start);
    QSignalSpy spy(&model, &ListModel::rowHeightChanged);
    increase ? model.incRowHeight(step) : model.decRowHeight(step);
    QCOMPARE(model.rowHeight(), expected);
    // rowHeightChanged fires only when the value moves, and it carries the new height.
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
    if (expected != start)
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
    // Every step, moved or not, leaves the settings holding the resulting height.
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
    // The first model is gone with its block; this one starts only from the settings it wrote.
    ListModel restarted;
    QCOMPARE(restarted.rowHeight(), 42);
    QVERIFY(restarted.displayAdvert());
    QCOMPARE(restarted.advertLineCount(), 9);
    // Nine advert lines make a block of 10 rows after the 39 demonstration rows.
    QCOMPARE(restarted.rowCount(), 39 + 10);
}

void TestListModel::unusableStoredValuesFallBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warned");
    // Row heights of 0, negative values, 100000 or non-numbers fall back to 30 with a warning,
    // while 1 and 200, both outside the step range, are kept.
    QTest::newRow("row height 0") << "rowHeight" << QVariant(0) << 30 << true;
    QTest::newRow("row height negative") << "rowHeight" << QVariant(-40) << 30 << true;
    QTest::newRow("row height huge") << "rowHeight" << QVariant(100000) << 30 << true;
    QTest::newRow("row height not a number") << "rowHeight" << QVariant("grand") << 30 << true;
    QTest::newRow("row height 200 kept") << "rowHeight" << QVariant(200) << 200 << false;
    QTest::newRow("row height 1 kept") << "rowHeight" << QVariant(1) << 1 << false;
    // A line count in the millions or beyond the int range falls back to 5, while 0 and 33 are
    // kept.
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
    // The settings keys double as property names, so property() reads the value the model settled
    // on.
    QCOMPARE(model.property(qPrintable(key)).toInt(), expected);
    bool warning = false;
    // A warning is recognised by its opening words, with the key in quotes.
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

    // As the expected values show, index i is answered from row i + 1: 0 reaches the categ row of
    // "Arc nu" at 1, 3 the blank at 4, and 4 the categ row of "Poulies" at 5.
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
    // The calls at 0 and 3 and both calls at 4 emit, while the ranking row and the out-of-range
    // index do not, giving 4, the second one an empty subtitle.
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.at(1).at(0).toString(), QString());
    QCOMPARE(model.subtitle(), QStringLiteral("Poulies"));

    // Another ranking leaves the bar to the next step; another kind of list clears it.
    model.processJsonDocument(categories({ "Arc nu" }));
    // The new ranking has no "Poulies" category, yet the subtitle keeps it.
    QCOMPARE(model.subtitle(), QStringLiteral("Poulies"));
    model.processJsonDocument(positions(3));
    QCOMPARE(model.subtitle(), QString());
}

void TestListModel::advertBlock_data()
{
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows");
    const QString b = QStringLiteral("blank");
    QTest::newRow("off") << false << 5 << QStringList {};
    // A count of 5 gives 6 rows, with the advert at index 3 after 3 blanks and before 2; 7 gives 8
    // rows, with the advert at index 4. The advert's span is the count.
    QTest::newRow("count 5") << true << 5 << QStringList { b, b, b, "advert{span:5,location:\"\"}", b, b };
    QTest::newRow("count 7") << true << 7 << QStringList { b, b, b, b, "advert{span:7,location:\"\"}", b, b, b };
    // A zero or negative count adds no block, even with the display on.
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
    // positions(2) gives a blank row and one archer, so any advert block starts at row 2.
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
    // Steps move by 2: 7 goes down to 5 and 29 goes up to 31, while 5 stays going down and 31
    // stays going up; a stored 30 goes to 32.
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
    // advertLineCountChanged fires once only when the count moves, and the stored value follows
    // the result.
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
    QCOMPARE(QSettings().value("advertLineCount").toInt(), expected);
}

void TestListModel::storedEvenLineCountMadeOdd()
{
    // With adverts on, a stored 6 is shown as 7, while the settings keep 6.
    QSettings().setValue("advertLineCount", 6);
    QSettings().setValue("displayAdvert", true);
    ListModel model;
    QCOMPARE(model.advertLineCount(), 7);
    QCOMPARE(QSettings().value("advertLineCount").toInt(), 6);

    // Stepping from an even stored value announces the count after it was made odd.
    QSignalSpy spy(&model, &ListModel::advertLineCountChanged);
    // Asking for 10 announces 11, the odd count shown, but stores 10 as asked.
    model.setAdvertLineCount(10);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 11);
    QCOMPARE(QSettings().value("advertLineCount").toInt(), 10);
}

void TestListModel::advertChangesDoNotStartScrolling()
{
    ListModel model;
    // 39 rows at height 30 fill 1170 exactly, so the demonstration does not scroll.
    model.setScrollAreaHeight(39 * 30);
    QVERIFY(!model.scroll());
    QSignalSpy displaySpy(&model, &ListModel::displayAdvertChanged);
    model.setDisplayAdvert(true);
    model.setDisplayAdvert(true); // announced on every call
    // Turning the display on adds a 6-row block, and the step takes it to 7 lines and 8 rows: 47
    // rows no longer fit, yet the decision waits.
    model.incAdvertLineCount();
    QVERIFY(!model.scroll());
    QCOMPARE(displaySpy.count(), 2);
    QCOMPARE(model.rowCount(), 39 + 8);
    // Only an explicit decision notices that the rows now overflow the area.
    model.checkScroll();
    QVERIFY(model.scroll());
}

void TestListModel::setAdvertFileLogsAndStores()
{
    ListModel model;
    model.setDisplayAdvert(true);
    QSignalSpy spy(&model, &ListModel::advertFileChanged);
    LogCapture log;
    // Each call logs the URL exactly as given and emits advertFileChanged, the empty one included.
    model.setAdvertFile("file:///tmp/a b.png");
    model.setAdvertFile(QString());
    QCOMPARE(log.messages().first(), QStringLiteral("Setting advertFile to  \"file:///tmp/a b.png\""));
    QVERIFY(log.contains("Setting advertFile to  \"\""));
    QCOMPARE(spy.count(), 2);
    // The last choice, an empty one, is what the settings now hold.
    QCOMPARE(QSettings().value("advertFile").toString(), QString());
    // Row 39 + 3 is the advert of the default 5-line block, and with no file its location is
    // empty.
    QCOMPARE(rowText(model, 39 + 3), QStringLiteral("advert{span:5,location:\"\"}"));
}

void TestListModel::storedAdvertFileChecked_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");

    // Static, so the folder and its files outlive this data function and still exist when each row
    // runs.
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Bannière partenaires.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // Only a file URL naming an existing regular file is kept, whether written plainly or
    // percent-encoded, and the stored text is kept exactly as written.
    QTest::newRow("accents and spaces") << QUrl::fromLocalFile(path).toString() << true;
    QTest::newRow("percent-encoded") << QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()) << true;
    QTest::newRow("missing file") << QUrl::fromLocalFile(dir.path() + "/absent.png").toString() << false;
    QTest::newRow("a folder") << QUrl::fromLocalFile(dir.path()).toString() << false;
    QTest::newRow("not a local file") << "http://example.org/banner.png" << false;
    QTest::newRow("bare path") << path << false;
    QTest::newRow("empty") << QString() << false;
    const QString pipe = dir.path() + QStringLiteral("/pipe.png");
    // mkfifo returns 0 on success; the pipe is a file system entry that is not a regular file.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTest::newRow("a pipe") << QUrl::fromLocalFile(pipe).toString() << false;
    QTest::newRow("a device") << "file:///dev/zero" << false;
}

void TestListModel::storedAdvertFileChecked()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);

    QSettings().setValue("advertFile", stored);
    LogCapture log;
    ListModel model;
    // An unusable value is cleared from both the model and the settings.
    QCOMPARE(model.advertFile(), kept ? stored : QString());
    QCOMPARE(QSettings().value("advertFile").toString(), kept ? stored : QString());
    // An unusable picture is said once; an empty choice is no fault.
    const QStringList messages = log.messages();
    const auto warnings = std::count_if(messages.cbegin(), messages.cend(),
        [](const QString& message) { return message.startsWith("The stored advert picture"); });
    QCOMPARE(int(warnings), kept || stored.isEmpty() ? 0 : 1);
}

// Applies only what the model announces to a copy of its rows.
class Mirror : public QObject
{
public:
    // Starts from a full read of the model, then changes its copy only through the connected
    // signals. The model is held by reference and must outlive the Mirror.
    explicit Mirror(const ListModel& model)
        : m_model(model)
    {
        reread();
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { reread(); });
        // New rows are read from the model one at a time, in rising order at their new positions,
        // so every insert keeps the later rows aligned.
        connect(&model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            for (int i = first; i <= last; ++i) {
                rows.insert(i, rowText(m_model, i));
                marked.insert(i, isMarked(m_model, i));
            }
        });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            // The removed range is inclusive, hence last + 1.
            rows.erase(rows.begin() + first, rows.begin() + last + 1);
            marked.erase(marked.begin() + first, marked.begin() + last + 1);
        });
        connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // Changed rows are read again, both their text and their mark.
                for (int i = from.row(); i <= to.row(); ++i) {
                    rows[i] = rowText(m_model, i);
                    marked[i] = isMarked(m_model, i);
                }
            });
        // Moves and layout changes are not followed, so either one fails the test.
        connect(&model, &QAbstractItemModel::rowsMoved, this, [] { QFAIL("rows are never moved"); });
        connect(&model, &QAbstractItemModel::layoutChanged, this, [] { QFAIL("the layout never changes"); });
    }

    // ChangeMarkRole holds the mark's remaining time, so any positive value counts as marked.
    static bool isMarked(const ListModel& model, int i)
    {
        return model.rowData(i, ListModel::ChangeMarkRole).toInt() > 0;
    }

    // The row texts as rebuilt from the announcements alone.
    QStringList rows;
    // Whether each row shows a mark, as far as the announcements tell.
    QVector<bool> marked;

private:
    // Rebuilds both lists from the model, at construction and after every modelReset.
    void reread()
    {
        rows.clear();
        marked.clear();
        for (int i = 0; i < m_model.rowCount(); ++i) {
            rows << rowText(m_model, i);
            marked << isMarked(m_model, i);
        }
    }

    const ListModel& m_model;
};

namespace {
// A ranking whose categories hold the given numbers of archers. The variant changes scores, and
// from variant 2 on swaps the first two archers of each category, as the next volley would.
// Renamed categories make every archer a newcomer without changing what his row shows.
QJsonDocument ranking(const QList<int>& sizes, int variant, bool renamed = false)
{
    QJsonArray categories;
    for (int c = 0; c < sizes.size(); ++c) {
        QJsonArray archers;
        for (int j = 0; j < sizes.at(c); ++j) {
            // From variant 2 on, the first two entries trade archers: j = 0 takes archer 1 and j =
            // 1 takes archer 0, while the written rank stays j + 1.
            const int who = variant >= 2 && j < 2 ? 1 - j : j;
            // total = 100 * who + variant, so every score moves with the variant while each archer
            // keeps a distinct total.
            archers.append(QJsonObject { { "rank", QString::number(j + 1) },
                { "archer",
                    QJsonObject { { "name", QStringLiteral("C%1 A%2").arg(c).arg(who) },
                        { "total", 100 * who + variant }, { "position", QStringLiteral("%1A").arg(who + 1) } } } });
        }
        // Categories of more than 3 archers get a cut of 3 and the others 0; every document also
        // carries a one-club team block.
        categories.append(QJsonObject { { "categName", QString(renamed ? "Class %1" : "Cat %1").arg(c) },
            { "runningCateg", true },
            { "cut", sizes.at(c) > 3 ? 3 : 0 }, { "archerList", archers } });
    }
    return QJsonDocument(QJsonObject { { "dataType", "ranking" }, { "volleyIndex", variant }, { "ranking", categories },
        { "team", QJsonObject { { "Clubs", QJsonArray { QJsonObject { { "rank", 1 }, { "name", "Club" } } } } } } });
}

// A matches document whose targets are numbered from 1, each with opponents A and B of categ CL.
QJsonDocument matches(int targets)
{
    QJsonArray list;
    for (int t = 0; t < targets; ++t)
        list.append(QJsonObject { { "target", t + 1 }, { "categ", "CL" },
            { "archerList", QJsonArray { QJsonObject { { "name", "A" } }, QJsonObject { { "name", "B" } } } } });
    return QJsonDocument(QJsonObject { { "dataType", "matches" }, { "title", "1/8" }, { "targetList", list } });
}

// One step of a sequence: "rank 3,2 v1", "rank 3,2 v1 renamed", "pos 5", "match 2", "unknown", "area 100", "height 20",
// "advert on", "advert off", "lines 9", "tick 3000" (time moves on by that many milliseconds; the
// model's clock must be `clock`).
void apply(ListModel& model, const QString& step, QJsonDocument& lastShown, qint64& clock)
{
    const QStringList words = step.split(' ');
    const QString verb = words.at(0);
    QJsonDocument document;
    if (verb == "rank") {
        QList<int> sizes;
        for (const QString& size : words.at(1).split(','))
            sizes << size.toInt();
        // The variant comes from a third word such as "v2" and is v0 when the word is absent; a
        // fourth word "renamed" gives the categories new names.
        document = ranking(sizes, words.value(2, "v0").mid(1).toInt(), words.value(3) == "renamed");
    } else if (verb == "pos") {
        document = positions(words.at(1).toInt());
    } else if (verb == "match") {
        document = matches(words.at(1).toInt());
    } else if (verb == "unknown") {
        // An unknown kind goes straight to the model and is not kept as lastShown, so the fresh
        // model is built from the last document actually shown.
        model.processJsonDocument(QJsonDocument(QJsonObject { { "dataType", "teams" } }));
    } else if (verb == "area") {
        model.setScrollAreaHeight(words.at(1).toInt());
    } else if (verb == "height") {
        model.setRowHeight(words.at(1).toInt());
    } else if (verb == "advert") {
        model.setDisplayAdvert(words.at(1) == "on");
    } else if (verb == "lines") {
        model.setAdvertLineCount(words.at(1).toInt());
    } else if (verb == "tick") {
        clock += words.at(1).toInt();
        // Marks are ended by calling endMarks() at once instead of waiting for the timer.
        model.endMarks();
    } else {
        // QFAIL returns from apply, leaving the model untouched by this step.
        QFAIL(qPrintable("unknown step " + step));
    }
    // Setting steps leave document null, so lastShown keeps the previous document.
    if (!document.isNull()) {
        model.processJsonDocument(document);
        lastShown = document;
    }
}
}

void TestListModel::announcedChangesRebuildTheRows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("resets");

    // The resets column counts modelReset signals, and only a change of kind resets: in "another
    // kind each time" the first ranking follows the demonstration ranking without one, then pos,
    // match, rank and pos make 4.
    QTest::newRow("same kind, longer") << QStringList { "rank 3,2", "rank 3,4 v1", "rank 5,4,2 v2" } << 0;
    QTest::newRow("same kind, shorter while scrolling")
        << QStringList { "area 200", "rank 10,10", "rank 10,5 v1", "rank 3 v2", "rank 1" } << 0;
    QTest::newRow("reordered and rescored") << QStringList { "area 200", "rank 6,6", "rank 6,6 v2", "rank 6,6 v3" } << 0;
    QTest::newRow("identical") << QStringList { "area 200", "rank 8,8 v1", "rank 8,8 v1" } << 0;
    QTest::newRow("another kind each time")
        << QStringList { "area 200", "rank 4,4", "pos 30", "match 6", "rank 2", "pos 2" } << 4;
    // The unknown document is ignored, so the second ranking is applied against the first and
    // nothing resets.
    QTest::newRow("unknown kind between two rankings") << QStringList { "rank 4,4", "unknown", "rank 4,5 v1" } << 0;
    QTest::newRow("advert block while scrolling")
        << QStringList { "advert on", "area 300", "rank 10", "rank 12 v1", "lines 9", "rank 4 v2", "advert off", "rank 20" }
        << 0;
    QTest::newRow("scrolling starts and stops")
        << QStringList { "area 300", "rank 2", "rank 20 v1", "rank 2 v2", "height 100", "height 10", "area 50" } << 0;
    // The first pos replaces the demonstration ranking and resets once; the later position
    // documents are applied by difference.
    QTest::newRow("positions by difference") << QStringList { "pos 5", "area 100", "pos 40", "pos 3", "pos 40" } << 1;
    // Ticks let marks end between documents, and the renamed ranking makes every archer new while
    // the rows read the same.
    QTest::newRow("marks come and go while scrolling")
        << QStringList { "area 200", "rank 6,6", "rank 6,6 v2", "tick 5000", "rank 6,7 v3", "tick 3000", "rank 6,7 v3",
               "tick 5000", "rank 6,4 v4", "area 9999", "tick 8000", "rank 6,4 v4 renamed", "tick 8000" }
        << 0;
    QTest::newRow("marks while the advert block changes")
        << QStringList { "advert on", "area 300", "rank 10", "rank 12 v1", "lines 9", "tick 8000", "advert off" } << 0;
}

void TestListModel::announcedChangesRebuildTheRows()
{
    QFETCH(QStringList, steps);
    QFETCH(int, resets);

    ListModel model;
    qint64 clock = 0;
    // The model reads time from clock, which apply moves on for tick steps.
    model.setClock([&clock] { return clock; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Built before any step, so the mirror starts from the demonstration rows.
    Mirror mirror(model);
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    QVERIFY(resetSpy.isValid());
    QJsonDocument lastShown; // the demonstration until a document comes
    // Until an area step, the fresh model gets 9999, which holds these lists without scrolling, as
    // the model with no area set does not scroll either.
    int area = 9999;
    bool sawMarks = false;
    for (const QString& step : steps) {
        apply(model, step, lastShown, clock);
        if (step.startsWith("area"))
            area = step.mid(5).toInt();

        // A model built afresh from the same settings and document shows the same rows.
        ListModel fresh;
        fresh.setScrollAreaHeight(area);
        // The row height is copied so that height steps reach the fresh model too.
        fresh.setRowHeight(model.rowHeight());
        fresh.processJsonDocument(lastShown);
        // Advert settings leave the scroll decision to the next document or height change.
        if (!step.startsWith("advert") && !step.startsWith("lines"))
            QCOMPARE(model.scroll(), fresh.scroll());
        QStringList expected;
        // The fresh model's first copy, doubled when the model under test scrolls, is what the
        // mirror must hold.
        for (int i = 0; i < fresh.rowCount() / (fresh.scroll() ? 2 : 1); ++i)
            expected << rowText(fresh, i);
        if (model.scroll())
            expected += expected;
        QCOMPARE(mirror.rows, expected);
        // The announcements alone tell the view which rows show a mark.
        QVector<bool> marked;
        for (int i = 0; i < model.rowCount(); ++i)
            marked << Mirror::isMarked(model, i);
        // Marks are compared with what the model itself reports, since a fresh model has none.
        QCOMPARE(mirror.marked, marked);
        sawMarks = sawMarks || marked.contains(true);
    }
    // A sequence with ticks must show a mark at some step, or the mark comparison would prove
    // nothing.
    if (steps.join(' ').contains("tick"))
        QVERIFY(sawMarks);
    // Only the resets the table expects may happen; every other change must come as row
    // announcements.
    QCOMPARE(resetSpy.count(), resets);
}

namespace {
// An array of n copies of value.
QJsonArray filled(int n, const QJsonValue& value)
{
    QJsonArray array;
    for (int i = 0; i < n; ++i)
        array.append(value);
    return array;
}
}

void TestListModel::oversizedDocumentsRefused_data()
{
    QTest::addColumn<QJsonDocument>("document");
    QTest::addColumn<qint64>("entries"); // 0: accepted

    const int limit = RowBuilder::MaxEntries;
    const auto doc = [](const char* type, const char* key, const QJsonValue& value) {
        return QJsonDocument(QJsonObject { { "dataType", type }, { key, value } });
    };
    // A million zero categories count as a million entries.
    QTest::newRow("a million zeros as categories") << doc("ranking", "ranking", filled(1000000, 0)) << qint64(1000000);
    // A category counts as one entry beside its archers, so a limit of archers makes limit + 1.
    QTest::newRow("one category too many archers")
        << doc("ranking", "ranking",
               QJsonArray { QJsonObject { { "runningCateg", true }, { "archerList", filled(limit, 0) } } })
        << qint64(limit + 1);
    // One team category of limit + 1 teams counts limit + 2.
    QTest::newRow("teams") << doc("ranking", "team", QJsonObject { { "T", filled(limit + 1, 0) } }) << qint64(limit + 2);
    QTest::newRow("positions") << doc("position", "archerList", filled(limit + 1, QJsonObject {})) << qint64(limit + 1);
    QTest::newRow("matches") << doc("matches", "targetList", filled(limit + 1, 0)) << qint64(limit + 1);
    // Exactly the limit of positions is accepted.
    QTest::newRow("positions at the limit") << doc("position", "archerList", filled(limit, QJsonObject {})) << qint64(0);
}

void TestListModel::oversizedDocumentsRefused()
{
    QFETCH(QJsonDocument, document);
    QFETCH(qint64, entries);

    ListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Three rows are shown first, so a refusal can be seen to leave them, with archer "2" at row
    // 2.
    model.processJsonDocument(positions(3));
    QSignalSpy titles(&model, &ListModel::titleChanged);
    QSignalSpy shown(&model, &ListModel::documentShown);
    QVERIFY(titles.isValid() && shown.isValid());
    LogCapture log;
    model.processJsonDocument(document);

    const QString warning = QStringLiteral("Document refused: its lists hold %1 entries, more than the limit of %2; "
                                           "the results on screen stay")
                                .arg(entries)
                                .arg(RowBuilder::MaxEntries);
    if (entries == 0) {
        QVERIFY(!log.contains("Document refused"));
        QCOMPARE(titles.count(), 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(model.rowCount(), 2 * (RowBuilder::MaxEntries + 1)); // the blank row first, twice: it scrolls
        return;
    }
    // A refusal logs one warning with the counted entries and the limit, and emits neither
    // titleChanged nor documentShown.
    QCOMPARE(log.count(warning), 1);
    QCOMPARE(titles.count(), 0);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowData(2, RowModel::NameRole).toString(), QStringLiteral("2"));
}

void TestListModel::longTextsCut()
{
    // Texts far over 256 characters: a 7 MiB name used twice and a 15 MiB title.
    const QString longName(7 * 1024 * 1024, QLatin1Char('N'));
    const QString longest(RowBuilder::MaxTextLength, QLatin1Char('x'));
    QJsonArray archers;
    archers.append(QJsonObject { { "name", longName }, { "categ", longest + "y" }, { "position", longest } });
    archers.append(QJsonObject { { "name", longName } });
    ListModel model;
    LogCapture log;
    model.processJsonDocument(QJsonDocument(QJsonObject {
        { "dataType", "position" }, { "title", QString(15 * 1024 * 1024, QLatin1Char('T')) }, { "archerList", archers } }));

    // Four texts are cut: the title, both names and the categ, which is one character over.
    QCOMPARE(log.count("Document texts longer than 256 characters cut to that length: 4 text(s)"), 1);
    QCOMPARE(model.title(), QString(RowBuilder::MaxTextLength, QLatin1Char('T')));
    QCOMPARE(model.rowData(1, RowModel::NameRole).toString(), QString(RowBuilder::MaxTextLength, QLatin1Char('N')));
    // The categ, one character over the limit, loses only its last character.
    QCOMPARE(model.rowData(1, RowModel::CategRole).toString(), longest);
    // A text of exactly the length is whole and not counted.
    QCOMPARE(model.rowData(1, RowModel::PositionRole).toString(), longest);
}

void TestListModel::subtitleNamesTheCategoryAfterAJump()
{
    ListModel model;
    // Eight rows at height 30 need 240, more than 60, so the list scrolls and holds 16 rows.
    model.setScrollAreaHeight(60);
    model.processJsonDocument(categories({ "Arc nu", "Poulies" }));
    QVERIFY(model.scroll());
    // blank, categ "Arc nu", rank, rank, blank, categ "Poulies", rank, rank, then the second copy.
    const QList<QPair<int, QString>> steps { { 6, "Poulies" }, { 1, "Arc nu" }, { 3, QString() }, { 13, "Poulies" },
        { 9, "Arc nu" } };
    // As in subtitleFollowsTheRowUnderTheBar, index i is answered from row i + 1: 6 names the rank
    // at 7 under "Poulies" without passing its categ row, 3 reaches the blank at 4, and 13 reaches
    // row 14, the rank at 6 in the second copy.
    for (const auto& step : steps) {
        model.setCurrentRowIndex(step.first);
        QCOMPARE(model.subtitle(), step.second);
    }
    // The bar is emptied when the list stops scrolling.
    model.setScrollAreaHeight(5000);
    QVERIFY(!model.scroll());
    QCOMPARE(model.subtitle(), QString());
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
    // Empty contents means no file is written, so the path does not exist.
    if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    ListModel model;
    // A positions document is shown first, so the failed load can be seen to leave it.
    model.processJsonDocument(positions(3));
    LogCapture log;
    model.displayDemoContent(path);
    // On failure the whole captured log is printed.
    QVERIFY2(log.contains(warning), qPrintable(log.messages().join('\n')));
    // The rows on screen stay as they were.
    QCOMPARE(model.dataType(), QStringLiteral("position"));
    QCOMPARE(model.rowData(2, RowModel::NameRole).toString(), QStringLiteral("2"));
}

namespace {
// Categories of "rank name score" entries, then teams of the "Clubs" category in the same form.
QJsonDocument rankingOf(const QVector<QPair<QString, QStringList>>& categories, const QStringList& teams = {})
{
    QJsonArray ranking;
    for (const auto& category : categories) {
        QJsonArray archers;
        for (const QString& entry : category.second) {
            const QStringList words = entry.split(' ');
            // The rank is written as a string and the score as score0, while team ranks and scores
            // are numbers.
            archers.append(QJsonObject { { "rank", words.at(0) },
                { "archer", QJsonObject { { "name", words.at(1) }, { "score0", words.at(2).toInt() } } } });
        }
        ranking.append(QJsonObject { { "categName", category.first }, { "runningCateg", true }, { "archerList", archers } });
    }
    QJsonArray clubs;
    for (const QString& entry : teams) {
        const QStringList words = entry.split(' ');
        clubs.append(QJsonObject { { "rank", words.at(0).toInt() }, { "name", words.at(1) }, { "score", words.at(2).toInt() } });
    }
    // Every such document has volley index 3 and a "Clubs" team category, empty when no teams are
    // given.
    return QJsonDocument(QJsonObject { { "dataType", "ranking" }, { "volleyIndex", 3 }, { "ranking", ranking },
        { "team", QJsonObject { { "Clubs", clubs } } } });
}

// "name categ position" entries.
QJsonDocument positionsOf(const QStringList& entries)
{
    QJsonArray archers;
    for (const QString& entry : entries) {
        const QStringList words = entry.split(' ');
        archers.append(QJsonObject { { "name", words.at(0) }, { "categ", words.at(1) }, { "position", words.at(2) } });
    }
    return QJsonDocument(QJsonObject { { "dataType", "position" }, { "archerList", archers } });
}

// Targets of "nameA scoreA volleysA nameB scoreB volleysB winner" (volleys comma-separated).
QJsonDocument matchesOf(const QStringList& targets)
{
    QJsonArray list;
    for (int t = 0; t < targets.size(); ++t) {
        const QStringList words = targets.at(t).split(' ');
        QJsonArray opponents;
        // Opponent k reads its name, score and volleys from words 3k to 3k + 2, and word 6 is the
        // winner: "Anna 4 28,27 Ben 2 26,25 -1" gives 4 with volleys 28 and 27, 2 with 26 and 25,
        // and winner -1.
        for (int k = 0; k < 2; ++k) {
            QJsonArray volleys;
            for (const QString& volley : words.at(3 * k + 2).split(','))
                volleys.append(volley.toInt());
            opponents.append(QJsonObject { { "name", words.at(3 * k) }, { "score", words.at(3 * k + 1).toInt() },
                { "volleyList", volleys } });
        }
        list.append(QJsonObject { { "target", t + 1 }, { "categ", "CL" }, { "winner", words.at(6).toInt() },
            { "archerList", opponents } });
    }
    return QJsonDocument(QJsonObject { { "dataType", "matches" }, { "title", "1/8" }, { "targetList", list } });
}

// "heading/name" of every row that shows a mark, in the order of the list.
QStringList markedRows(const ListModel& model)
{
    QStringList marked;
    QString heading;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QString type = model.rowData(i, RowModel::RowTypeRole).toString();
        // Categ and title rows set the heading for the rows after them; position lists have
        // neither, so their marks read "/name", and as the expected values show, team headings
        // read like "- Clubs" and targets like "Cible 1 - CL".
        if (type == "categ" || type == "title")
            heading = model.rowData(i, RowModel::NameRole).toString();
        if (model.rowData(i, ListModel::ChangeMarkRole).toInt() > 0)
            marked << heading + '/' + model.rowData(i, RowModel::NameRole).toString();
    }
    return marked;
}
}

// Lets QVector<QJsonDocument> be used as a QTest column type.
Q_DECLARE_METATYPE(QVector<QJsonDocument>)

namespace {
// Returns a value, so it cannot use QVERIFY; a missing sample stops the whole run through qFatal.
QJsonDocument sample(const QString& name)
{
    QFile file(QStringLiteral(SAMPLES_DIR "/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read the sample %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll());
}
}

void TestListModel::marksFollowTheResults_data()
{
    QTest::addColumn<QVector<QJsonDocument>>("documents");
    QTest::addColumn<QStringList>("marked");
    // Whether the last document, the same as the one before, must announce nothing at all.
    QTest::addColumn<bool>("quiet");

    const QStringList men { "1 Anna 50", "2 Ben 48", "3 Carl 40" };
    const QJsonDocument start = rankingOf({ { "H", men } }, { "1 Arcs 300", "2 Flèches 290" });
    const QJsonDocument swapped = rankingOf({ { "H", { "1 Ben 52", "2 Anna 50", "3 Carl 40" } } },
        { "1 Arcs 300", "2 Flèches 290" });
    const QJsonDocument positionsBefore = positionsOf({ "Anna CL 1A", "Anna CO 1B", "Ben CL 2A" });
    const QJsonDocument matchesBefore = matchesOf({ "Anna 4 28,27 Ben 2 26,25 -1", "Carl 0 25 Dana 2 27 -1" });

    // The first document after the demonstration marks nothing.
    QTest::newRow("first document after start") << QVector<QJsonDocument> { start } << QStringList {} << false;
    QTest::newRow("unchanged") << QVector<QJsonDocument> { start, start } << QStringList {} << true;
    // Both entries whose rank and score change are marked, while the unchanged third is not.
    QTest::newRow("rank swap") << QVector<QJsonDocument> { start, swapped } << QStringList { "H/Ben", "H/Anna" }
                               << false;
    QTest::newRow("score change")
        << QVector<QJsonDocument> { start, rankingOf({ { "H", { "1 Anna 50", "2 Ben 48", "3 Carl 41" } } },
                                               { "1 Arcs 300", "2 Flèches 290" }) }
        << QStringList { "H/Carl" } << false;
    QTest::newRow("new archer in a category above")
        << QVector<QJsonDocument> { start,
               rankingOf({ { "F", { "1 Dana 45" } }, { "H", men } }, { "1 Arcs 300", "2 Flèches 290" }) }
        << QStringList { "F/Dana" } << false;
    // A removed archer leaves no mark on those that remain.
    QTest::newRow("archer gone")
        << QVector<QJsonDocument> { start, rankingOf({ { "H", { "1 Anna 50", "3 Carl 40" } } }, { "1 Arcs 300", "2 Flèches 290" }) }
        << QStringList {} << false;
    // Archers are matched by category and name, so the name in F, unchanged, is not marked, while
    // the one in H is.
    QTest::newRow("same name in another category")
        << QVector<QJsonDocument> { rankingOf({ { "F", { "1 Anna 30" } }, { "H", { "1 Anna 50" } } }),
               rankingOf({ { "F", { "1 Anna 30" } }, { "H", { "1 Anna 51" } } }) }
        << QStringList { "H/Anna" } << false;
    // Entries of the same name pair in list order, so only the second, going from 40 to 45, is
    // marked.
    QTest::newRow("same name twice pairs in order")
        << QVector<QJsonDocument> { rankingOf({ { "H", { "1 Eve 50", "2 Eve 40" } } }),
               rankingOf({ { "H", { "1 Eve 50", "2 Eve 45" } } }) }
        << QStringList { "H/Eve" } << false;
    QTest::newRow("team score change")
        << QVector<QJsonDocument> { start, rankingOf({ { "H", men } }, { "1 Arcs 300", "2 Flèches 295" }) }
        << QStringList { "- Clubs/Flèches" } << false;
    QTest::newRow("position change")
        << QVector<QJsonDocument> { positionsBefore, positionsOf({ "Anna CL 1A", "Anna CO 3C", "Ben CL 2A" }) }
        << QStringList { "/Anna" } << false;
    // A changed result marks both opponents of that target.
    QTest::newRow("match result change")
        << QVector<QJsonDocument> { matchesBefore, matchesOf({ "Anna 6 28,27,29 Ben 2 26,25,27 0", "Carl 0 25 Dana 2 27 -1" }) }
        << QStringList { "Cible 1 - CL/Anna", "Cible 1 - CL/Ben" } << false;
    // Setting the winner to 1 alone marks only the second opponent of target 2.
    QTest::newRow("match winner only")
        << QVector<QJsonDocument> { matchesBefore, matchesOf({ "Anna 4 28,27 Ben 2 26,25 -1", "Carl 0 25 Dana 2 27 1" }) }
        << QStringList { "Cible 2 - CL/Dana" } << false;
    // A change of kind marks nothing.
    QTest::newRow("other kind") << QVector<QJsonDocument> { start, positionsBefore } << QStringList {} << false;
    // The unknown document is ignored, so swapped is compared with start.
    QTest::newRow("unknown kind in between")
        << QVector<QJsonDocument> { start, QJsonDocument(QJsonObject { { "dataType", "teams" } }), swapped }
        << QStringList { "H/Ben", "H/Anna" } << false;
    QTest::newRow("samples: the next volley")
        << QVector<QJsonDocument> { sample("ranking"), sample("ranking-next") }
        << QStringList { "Arc classique Hommes Senior 1/GUÉRIN Maxime", "Arc classique Hommes Senior 1/BOYER Sébastien",
               "Arc classique Femmes Senior 1/GARNIER Océane", "Arc à poulies Hommes Senior 1/PETIT Julien" }
        << false;
    // Re-sending the same document keeps the marks it already has and announces nothing.
    QTest::newRow("re-sent after a change") << QVector<QJsonDocument> { start, swapped, swapped }
                                            << QStringList { "H/Ben", "H/Anna" } << true;
}

void TestListModel::marksFollowTheResults()
{
    QFETCH(QVector<QJsonDocument>, documents);
    QFETCH(QStringList, marked);
    QFETCH(bool, quiet);

    ListModel model;
    // The clock starts at 1000 and moves 1000 between documents; the spies are attached just
    // before the last one, so only its announcements count.
    qint64 clock = 1000;
    model.setClock([&clock] { return clock; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int i = 0; i < documents.size() - 1; ++i) {
        model.processJsonDocument(documents.at(i));
        clock += 1000;
    }
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(changes.isValid() && inserts.isValid() && removals.isValid());
    model.processJsonDocument(documents.last());

    QCOMPARE(markedRows(model), marked);
    if (quiet)
        QCOMPARE(changes.count() + inserts.count() + removals.count(), 0);
}

void TestListModel::marksEndAfterTheirTime_data()
{
    QTest::addColumn<bool>("scroll");

    QTest::newRow("still") << false;
    QTest::newRow("scrolling") << true;
}

void TestListModel::marksEndAfterTheirTime()
{
    QFETCH(bool, scroll);

    ListModel model;
    qint64 clock = 1000;
    model.setClock([&clock] { return clock; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Five rows at height 30 need 150, more than 60, so the scrolling case has a second copy from
    // row 5.
    model.setScrollAreaHeight(scroll ? 60 : 9999);
    // The mark timer is found by its object name.
    auto* timer = model.findChild<QTimer*>("markTimer");
    QVERIFY(timer);

    // Blank, category, Anna, Ben, Carl; the second copy from 5 on while scrolling.
    model.processJsonDocument(rankingOf({ { "H", { "1 Anna 50", "2 Ben 48", "3 Carl 40" } } }));
    QCOMPARE(model.scroll(), scroll);
    // The first document marks nothing, so no timer runs.
    QVERIFY(!timer->isActive());
    const int copy = 5;
    model.processJsonDocument(rankingOf({ { "H", { "1 Ben 52", "2 Anna 50", "3 Carl 40" } } }));
    // The swap marks rows 2 and 3, and the timer is armed for a full MarkDuration.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), ListModel::MarkDuration);

    // Carl changes later: his mark starts then, and the others' carry on without a restart.
    clock += 5000;
    model.processJsonDocument(rankingOf({ { "H", { "1 Ben 52", "2 Anna 50", "3 Carl 41" } } }));
    // Five seconds later row 2 has MarkDuration - 5000 left and row 4 a full MarkDuration; the
    // timer is set to the soonest end rather than restarted.
    QCOMPARE(model.rowData(2, ListModel::ChangeMarkRole).toInt(), ListModel::MarkDuration - 5000);
    QCOMPARE(model.rowData(4, ListModel::ChangeMarkRole).toInt(), ListModel::MarkDuration);
    QCOMPARE(timer->interval(), ListModel::MarkDuration - 5000);

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(changes.isValid());
    // Lists each dataChanged as "first-last" rows, adding "other roles" when it carries any role
    // other than ChangeMarkRole, then empties the spy.
    const auto announced = [&changes] {
        QStringList ranges;
        for (const QList<QVariant>& change : qAsConst(changes)) {
            const auto roles = change.at(2).value<QVector<int>>();
            ranges << QStringLiteral("%1-%2").arg(change.at(0).toModelIndex().row()).arg(change.at(1).toModelIndex().row());
            if (roles != QVector<int> { ListModel::ChangeMarkRole })
                ranges << "other roles";
        }
        changes.clear();
        return ranges;
    };

    // Nothing ends before its time.
    clock += ListModel::MarkDuration - 5000 - 1;
    model.endMarks();
    QCOMPARE(announced(), QStringList {});

    // The first two marks reach their end one millisecond later.
    clock += 1;
    model.endMarks();
    // Rows 2 and 3 end together in one range, plus 7-8 in the second copy when scrolling; both
    // lists are sorted because the order of the two announcements is not fixed here.
    QStringList expected { "2-3" };
    if (scroll)
        expected.prepend(QStringLiteral("%1-%2").arg(2 + copy).arg(3 + copy));
    QStringList ranges = announced();
    std::sort(ranges.begin(), ranges.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(ranges, expected);
    QCOMPARE(model.rowData(2, ListModel::ChangeMarkRole).toInt(), 0);
    QCOMPARE(model.rowData(4, ListModel::ChangeMarkRole).toInt(), 5000);
    // Only row 4's 5000 remains, so the timer is set to it.
    QCOMPARE(timer->interval(), 5000);

    clock += 5000;
    model.endMarks();
    // Row 4 ends, and row 9 in the copy; no mark is left, so the timer stops.
    expected = QStringList { "4-4" };
    if (scroll)
        expected << QStringLiteral("%1-%1").arg(4 + copy);
    QCOMPARE(announced(), expected);
    QCOMPARE(markedRows(model), QStringList {});
    QVERIFY(!timer->isActive());
}

QTEST_GUILESS_MAIN(TestListModel)
#include "tst_listmodel.moc"
