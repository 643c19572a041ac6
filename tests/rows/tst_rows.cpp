/*
 * Checks the values views read from rows: the role table's names and numbers, the one-line text of
 * each kind of row built through its constructor, that roles outside the table give no value, and
 * that a row stored in a list, assigned or copy-constructed answers each role as its source does.
 * Expected texts come from rowText, so they list only valid roles in role-number order, behind the
 * row type.
 */
#include "rows/rowadvert.h"
#include "rows/rowcateg.h"
#include "rows/rowcut.h"
#include "rows/rowmatch.h"
#include "rows/rowposition.h"
#include "rows/rowranking.h"
#include "rows/rowteam.h"
#include "rows/rowtitle.h"
#include "support/rowtext.h"

#include <QtTest>

class TestRows : public QObject
{
    Q_OBJECT

private slots:
    void roleTable();
    void rowKinds_data();
    void rowKinds();
    void rolesOutsideTheTable_data();
    void rolesOutsideTheTable();
    void copiesAnswerLikeTheirSource();
};

// The 25 roles are numbered from 256 up without gaps, in this order, so the last, matchMarker5, is
// 280 and 281 is the first number past the table.
void TestRows::roleTable()
{
    const QHash<int, QByteArray> roles = RowModel::roleNames();
    QCOMPARE(roles.size(), 25);
    const QList<QByteArray> expected { "rowType", "name", "rank", "position", "volley", "score", "overallScore",
        "trend", "shift", "currentRound", "span", "location", "categ", "trispot", "winner", "matchVolley1",
        "matchVolley2", "matchVolley3", "matchVolley4", "matchVolley5", "matchMarker1", "matchMarker2",
        "matchMarker3", "matchMarker4", "matchMarker5" };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(roles.value(256 + i), expected.at(i));
}

void TestRows::rowKinds_data()
{
    QTest::addColumn<RowModel>("row");
    QTest::addColumn<QString>("expected");

    // A default row and a cut carry no parameters, so their text is the bare type with no braces.
    QTest::newRow("blank") << RowModel() << "blank";
    // An empty string is still a valid value and prints as "", unlike an absent role, which is
    // left out.
    QTest::newRow("title, empty text is still a value") << RowModel(RowTitle(QString())) << "title{name:\"\"}";
    QTest::newRow("categ") << RowModel(RowCateg("Arc nu")) << "categ{name:\"Arc nu\"}";
    QTest::newRow("cut") << RowModel(RowCut()) << "cut";
    QTest::newRow("advert, empty location") << RowModel(RowAdvert(7, QString()))
                                            << "advert{span:7,location:\"\"}";
    QTest::newRow("advert, even span kept") << RowModel(RowAdvert(4, "file:///a.png"))
                                            << "advert{span:4,location:\"file:///a.png\"}";
    // The sixth and seventh arguments are shift then trend: 1, 2 reads back as trend:2,shift:1,
    // because the text follows role order, not argument order.
    QTest::newRow("ranking") << RowModel(RowRanking("1", "DUPONT Jean", 28, 236, 384, 1, 2, "1A", true))
                             << "rank{name:\"DUPONT Jean\",rank:\"1\",position:\"1A\",volley:28,score:236,"
                                "overallScore:384,trend:2,shift:1,currentRound:true}";
    QTest::newRow("ranking, shift then trend, false round")
        << RowModel(RowRanking("--", "", -1, -1, -1, -3, 1, "?", false))
        << "rank{name:\"\",rank:\"--\",position:\"?\",volley:-1,score:-1,overallScore:-1,trend:1,shift:-3,"
           "currentRound:false}";
    // The category comes second in the constructor but after the position in the text, since its
    // role number is higher.
    QTest::newRow("position, categ before position")
        << RowModel(RowPosition("MARTIN Léa", "Arc classique", "1A", false))
        << "position{name:\"MARTIN Léa\",position:\"1A\",categ:\"Arc classique\",trispot:false}";
    // A team's rank is an int and prints unquoted, while a ranking row's rank is text and prints
    // quoted.
    QTest::newRow("team") << RowModel(RowTeam(1, "Club 1", 300)) << "team{name:\"Club 1\",rank:1,score:300}";
    QTest::newRow("team, defaults kept") << RowModel(RowTeam(0, "?", -1)) << "team{name:\"?\",rank:0,score:-1}";
    // A match row fills all five volley and five marker slots; a slot with no input reads -1, an
    // int even among the bool markers.
    QTest::newRow("match, no volleys no markers")
        << RowModel(RowMatch(3, "BYE", {}, {}, 0, false))
        << "match{name:\"BYE\",rank:3,score:0,winner:false,matchVolley1:-1,matchVolley2:-1,matchVolley3:-1,"
           "matchVolley4:-1,matchVolley5:-1,matchMarker1:-1,matchMarker2:-1,matchMarker3:-1,matchMarker4:-1,"
           "matchMarker5:-1}";
    QTest::newRow("match, three of each")
        << RowModel(RowMatch(1, "A", { 10, 9, 8 }, { true, false, true }, 6, true))
        << "match{name:\"A\",rank:1,score:6,winner:true,matchVolley1:10,matchVolley2:9,matchVolley3:8,"
           "matchVolley4:-1,matchVolley5:-1,matchMarker1:true,matchMarker2:false,matchMarker3:true,"
           "matchMarker4:-1,matchMarker5:-1}";
    // Only the first five of seven volleys and markers are kept; the sixth and seventh of each are
    // dropped.
    QTest::newRow("match, seven of each, five kept")
        << RowModel(RowMatch(1, "A", { 1, 2, 3, 4, 5, 6, 7 }, { true, true, true, true, false, true, true }, 0, false))
        << "match{name:\"A\",rank:1,score:0,winner:false,matchVolley1:1,matchVolley2:2,matchVolley3:3,"
           "matchVolley4:4,matchVolley5:5,matchMarker1:true,matchMarker2:true,matchMarker3:true,"
           "matchMarker4:true,matchMarker5:false}";
    QTest::newRow("match, four volleys two markers")
        << RowModel(RowMatch(2, "B", { 27, 28, 29, 30 }, { false, true }, 4, false))
        << "match{name:\"B\",rank:2,score:4,winner:false,matchVolley1:27,matchVolley2:28,matchVolley3:29,"
           "matchVolley4:30,matchVolley5:-1,matchMarker1:false,matchMarker2:true,matchMarker3:-1,"
           "matchMarker4:-1,matchMarker5:-1}";
    QTest::newRow("match, no volleys five markers")
        << RowModel(RowMatch(2, "B", {}, { false, true, false, true, false }, 4, false))
        << "match{name:\"B\",rank:2,score:4,winner:false,matchVolley1:-1,matchVolley2:-1,matchVolley3:-1,"
           "matchVolley4:-1,matchVolley5:-1,matchMarker1:false,matchMarker2:true,matchMarker3:false,"
           "matchMarker4:true,matchMarker5:false}";
}

void TestRows::rowKinds()
{
    QFETCH(RowModel, row);
    QFETCH(QString, expected);
    QCOMPARE(rowText(row), expected);
    // The row type is never in the parameter map.
    QVERIFY(!row.params().contains(RowModel::RowTypeRole));
}

// 0 and 255 lie just under the table, 281 just past its last role, and -1 is negative; each must
// give an invalid value for a ranking and for a match row.
void TestRows::rolesOutsideTheTable_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("0") << 0;
    QTest::newRow("255") << 255;
    QTest::newRow("281") << 281;
    QTest::newRow("-1") << -1;
}

void TestRows::rolesOutsideTheTable()
{
    QFETCH(int, role);
    QVERIFY(!RowModel(RowRanking("1", "A", 1, 2, 3, 4, 5, "1A", true)).data(role).isValid());
    QVERIFY(!RowModel(RowMatch(1, "A", { 1 }, { true }, 1, true)).data(role).isValid());
}

void TestRows::copiesAnswerLikeTheirSource()
{
    const RowMatch match(1, "A", { 10, 9 }, { true }, 6, true);
    QList<RowModel> list;
    // The RowMatch becomes a RowModel on append; the cut after it checks that the list keeps each
    // element's own kind.
    list.append(match);
    list.append(RowCut());
    RowModel assigned;
    assigned = list.at(0);
    const RowModel copied(list.at(0));
    // 250 to 285 spans roles below, inside and above the table, so invalid answers are compared as
    // well as valid ones.
    for (int role = 250; role <= 285; ++role) {
        QCOMPARE(list.at(0).data(role), match.data(role));
        QCOMPARE(assigned.data(role), match.data(role));
        QCOMPARE(copied.data(role), match.data(role));
    }
    QCOMPARE(list.at(1).rowType(), QStringLiteral("cut"));
}

QTEST_GUILESS_MAIN(TestRows)
#include "tst_rows.moc"
