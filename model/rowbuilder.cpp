/*
 * Turns one scoreboard JSON document into display rows. build checks the root, the dataType
 * (position, ranking or matches) and the entry count before any row is made, then hands the
 * matching arrays to one parser per kind. Each call uses a fresh builder whose only state is the
 * count of texts cut to MaxTextLength, reported in the result. Missing or mistyped values fall
 * back to placeholders through JsonRead, so content never fails a build; only an empty root, an
 * unknown type or too many entries do.
 */
#include "model/rowbuilder.h"

#include "model/jsonread.h"
#include "rows/rowcateg.h"
#include "rows/rowcut.h"
#include "rows/rowmatch.h"
#include "rows/rowposition.h"
#include "rows/rowranking.h"
#include "rows/rowteam.h"
#include "rows/rowtitle.h"

#include <limits>

using JsonRead::array;
using JsonRead::boolean;
using JsonRead::integer;
using JsonRead::object;
using JsonRead::truncated;

namespace {
const QLatin1String kArcherList("archerList");
const QLatin1String kRanking("ranking");
const QLatin1String kTeam("team");
const QLatin1String kTargetList("targetList");
const QLatin1String kPosition("position");
const QLatin1String kMatches("matches");
}

RowBuilder::Result RowBuilder::build(const QJsonDocument& document)
{
    // A root that is not an object, or holds no keys, returns the default-built result with no
    // rows and no type.
    Result result;
    const QJsonObject root = document.object();
    if (root.isEmpty())
        return result;

    RowBuilder builder;
    result.dataType = JsonRead::text(root, QLatin1String("dataType"), QString());
    if (result.dataType != kPosition && result.dataType != kRanking && result.dataType != kMatches) {
        result.outcome = Outcome::UnknownType;
        return result;
    }
    // Only the three known kinds are counted, and a count above MaxEntries refuses the document
    // before a single row is built.
    result.entries = entryCount(result.dataType, root);
    if (result.entries > MaxEntries) {
        result.outcome = Outcome::TooLarge;
        return result;
    }

    if (result.dataType == kPosition) {
        result.title = builder.text(root, QLatin1String("title"), QStringLiteral("DEPART ?"));
        // The header covers the top row: a blank one first, as rankings and matches have.
        result.rows.append(RowModel());
        result.rows += builder.parsePosition(array(root, kArcherList));
    } else if (result.dataType == kRanking) {
        // A missing volleyIndex reads as -1 and gives the fixed title; otherwise the title counts
        // from one, so 0 gives volley 1, with the sum in qint64 so the largest int cannot
        // overflow.
        const int volleyIndex = integer(root, QLatin1String("volleyIndex"), -1);
        result.title = volleyIndex < 0 ? QStringLiteral("Écran de réglage")
                                       : QStringLiteral("Volée %0").arg(qint64(volleyIndex) + 1);
        result.rows = builder.parseRanking(array(root, kRanking));
        // Team blocks follow every category block in the one list.
        result.rows += builder.parseTeam(object(root, kTeam));
    } else {
        result.title = builder.text(root, QLatin1String("title"), QStringLiteral("ROUND ?"));
        result.rows = builder.parseMatch(array(root, kTargetList));
    }
    // A long list is held for a long time: no room left over from its growth.
    result.rows.squeeze();
    result.outcome = Outcome::Rows;
    result.cutTexts = builder.m_cutTexts;
    return result;
}

qint64 RowBuilder::entryCount(const QString& dataType, const QJsonObject& root)
{
    // Counted from the arrays' sizes, so a refused document costs no walk over its entries.
    if (dataType == kPosition)
        return array(root, kArcherList).size();
    if (dataType == kMatches)
        return array(root, kTargetList).size();
    const QJsonArray categories = array(root, kRanking);
    const QJsonObject teams = object(root, kTeam);
    qint64 entries = categories.size() + teams.size();
    // Categories and team keys are counted before their contents, so an oversized outer list
    // returns without a walk. Three categories of 10, 20 and 0 archers with two teams of 4 entries
    // give 3 + 2 + 30 + 8 = 43; categories not running count too.
    if (entries > MaxEntries)
        return entries;
    for (const QJsonValue& category : categories)
        entries += array(category.toObject(), kArcherList).size();
    for (auto it = teams.constBegin(); it != teams.constEnd(); ++it)
        entries += it.value().toArray().size();
    return entries;
}

QString RowBuilder::text(const QJsonObject& object, QLatin1String key, const QString& fallback)
{
    return bounded(JsonRead::text(object, key, fallback));
}

QString RowBuilder::bounded(const QString& value)
{
    if (value.size() <= MaxTextLength)
        return value;
    // QString::left counts UTF-16 code units, so the cut falls at MaxTextLength units; each cut
    // text adds one to the count reported as cutTexts.
    ++m_cutTexts;
    return value.left(MaxTextLength);
}

QVector<RowModel> RowBuilder::parseRanking(const QJsonArray& categories)
{
    QVector<RowModel> rows;
    for (const QJsonValue& categoryValue : categories) {
        const QJsonObject category = categoryValue.toObject();
        // Only running categories with at least one archer make rows: a blank row, the category
        // row, the archers, and at most one cut row.
        if (!boolean(category, QLatin1String("runningCateg"), false))
            continue;
        const QJsonArray archers = array(category, kArcherList);
        if (archers.isEmpty())
            continue;
        const QString categName = text(category, QLatin1String("categName"), QString());
        const int cut = integer(category, QLatin1String("cut"), 0);

        // Three more than the archers: the blank, the category row and the cut row if any.
        rows.reserve(rows.size() + archers.size() + 3);
        rows.append(RowModel());
        rows.append(RowCateg(categName));
        for (int j = 0; j < archers.size(); ++j) {
            const QJsonObject entry = archers.at(j).toObject();
            const QJsonObject archer = object(entry, QLatin1String("archer"));
            rows.append(RowRanking(text(entry, QLatin1String("rank"), QStringLiteral("?")),
                text(archer, QLatin1String("name"), QStringLiteral("?")),
                truncated(archer, QLatin1String("volleyScore"), -1),
                integer(archer, QLatin1String("score0"), -1),
                integer(archer, QLatin1String("total"), -1),
                integer(archer, QLatin1String("shift"), 0),
                integer(archer, QLatin1String("trend"), 0),
                text(archer, QLatin1String("position"), QStringLiteral("?")),
                boolean(entry, QLatin1String("currentRun"), true)));
            // cut counts archers from one: a cut of 3 puts the cut row after the third archer; 0,
            // a negative value or one past the list gives none.
            if (cut > 0 && cut == j + 1)
                rows.append(RowCut());
        }
    }
    return rows;
}

QVector<RowModel> RowBuilder::parseTeam(const QJsonObject& teams)
{
    QVector<RowModel> rows;
    // QJsonObject iterates its keys in ascending code-unit order, whatever the document's order.
    for (auto it = teams.constBegin(); it != teams.constEnd(); ++it) {
        const QJsonArray entries = it.value().toArray();
        if (entries.isEmpty())
            continue;
        // Each team key with a non-empty array becomes its own block, a blank row then a category
        // row of "- " and the key, ahead of its team rows.
        rows.append(RowModel());
        rows.append(RowCateg(bounded(QStringLiteral("- ") + it.key())));
        for (const QJsonValue& entryValue : entries) {
            const QJsonObject entry = entryValue.toObject();
            rows.append(RowTeam(integer(entry, QLatin1String("rank"), 0),
                text(entry, QLatin1String("name"), QStringLiteral("?")),
                integer(entry, QLatin1String("score"), -1)));
        }
    }
    return rows;
}

QVector<RowModel> RowBuilder::parsePosition(const QJsonArray& entries)
{
    // Position documents make one row per entry with no headings of their own; build adds the
    // leading blank.
    QVector<RowModel> rows;
    rows.reserve(entries.size());
    for (const QJsonValue& entryValue : entries) {
        const QJsonObject entry = entryValue.toObject();
        rows.append(RowPosition(text(entry, QLatin1String("name"), QStringLiteral("?")),
            text(entry, QLatin1String("categ"), QStringLiteral("?")),
            text(entry, QLatin1String("position"), QStringLiteral("?")),
            boolean(entry, QLatin1String("trispot"), false)));
    }
    return rows;
}

QVector<RowModel> RowBuilder::parseMatch(const QJsonArray& targets)
{
    QVector<RowModel> rows;
    // Four rows at most per target: blank, title and two opponents.
    rows.reserve(4 * targets.size());
    for (const QJsonValue& targetValue : targets) {
        const QJsonObject target = targetValue.toObject();
        const int targetNumber = integer(target, QLatin1String("target"), 0);
        const QString categ = text(target, QLatin1String("categ"), QString());
        const QJsonArray markerList = array(target, QLatin1String("markerList"));

        // A row keeps five markers and five volleys: reading further would only cost time.
        QList<bool> markers[2];
        // Each marker entry goes to side 0, side 1 or neither: [0, 1, -1] gives side 0 [true,
        // false, false] and side 1 [false, true, false]. Entries past MaxVolleys are never read.
        for (int i = 0; i < markerList.size() && i < RowMatch::MaxVolleys; ++i) {
            const int owner = integer(markerList.at(i), -1);
            markers[0].append(owner == 0);
            markers[1].append(owner == 1);
        }
        const int winner = integer(target, QLatin1String("winner"), -1);
        const bool tieBreak = boolean(target, QLatin1String("tieBreak"), false);

        rows.append(RowModel());
        rows.append(RowTitle(QStringLiteral("Cible %1 - %2").arg(QString::number(targetNumber), categ)));

        const QJsonArray opponents = array(target, kArcherList);
        // A target without exactly two opponents keeps its blank and title rows but gets no match
        // rows.
        if (opponents.size() != 2)
            continue;
        for (int k = 0; k < 2; ++k) {
            const QJsonObject opponent = opponents.at(k).toObject();
            const bool isWinner = winner == k;
            int score = integer(opponent, QLatin1String("score"), 0);
            // The tie-break arrow counts as one more point for the winner.
            if (tieBreak && isWinner && markerList.size() > 1 && score < std::numeric_limits<int>::max())
                ++score;
            QList<int> volleys;
            // Volleys stop at the first entry that reads as -1, a non-number included: [28, 27,
            // "x", 29] gives [28, 27].
            const QJsonArray volleyList = array(opponent, QLatin1String("volleyList"));
            for (int i = 0; i < volleyList.size() && i < RowMatch::MaxVolleys; ++i) {
                const int points = integer(volleyList.at(i), -1);
                if (points == -1)
                    break;
                volleys.append(points);
            }
            rows.append(RowMatch(integer(opponent, QLatin1String("initialRank"), 0),
                text(opponent, QLatin1String("name"), QStringLiteral("BYE")), volleys, markers[k], score, isWinner));
        }
    }
    return rows;
}
