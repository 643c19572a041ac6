#include "model/listmodel.h"

#include "model/jsonread.h"
#include "model/settingsread.h"
#include "rows/rowadvert.h"
#include "rows/rowcateg.h"
#include "rows/rowcut.h"
#include "rows/rowmatch.h"
#include "rows/rowposition.h"
#include "rows/rowranking.h"
#include "rows/rowteam.h"
#include "rows/rowtitle.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QUrl>

#include <limits>

using namespace JsonRead;

namespace {
const QLatin1String kDataType("dataType");
const QLatin1String kTitle("title");
}

ListModel::ListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    displayDemoContent(QStringLiteral(":/json/democontent.json"));

    m_rowHeight = SettingsRead::integer(
        m_settings, QStringLiteral("rowHeight"), DefaultRowHeight, MinStoredRowHeight, MaxStoredRowHeight);
    // Zero or less builds no advert block, which is harmless; millions of rows are not.
    m_advertLineCount = SettingsRead::integer(m_settings, QStringLiteral("advertLineCount"), DefaultAdvertLineCount,
        std::numeric_limits<int>::min(), MaxStoredAdvertLineCount);
    m_displayAdvert = m_settings.value(QStringLiteral("displayAdvert"), false).toBool();
    m_advertFile = m_settings.value(QStringLiteral("advertFile"), QString()).toString();

    checkStoredAdvertFile();
    updateAdBanner();
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children below its rows.
    if (parent.isValid())
        return 0;
    const int distinct = m_rows.size() + m_adverts.size();
    return m_scroll ? 2 * distinct : distinct;
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    return rowData(index.row(), role);
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    return RowModel::roleNames();
}

QVariant ListModel::rowData(int index, int role) const
{
    const int rows = m_rows.size();
    const int adverts = m_adverts.size();
    if (index < 0 || index >= 2 * (rows + adverts))
        return QVariant();
    // The second copy answers whether or not the list scrolls.
    const int p = index % (rows + adverts);
    return p < rows ? m_rows.at(p).data(role) : m_adverts.at(p - rows).data(role);
}

void ListModel::setRowHeight(int rowHeight)
{
    if (rowHeight == m_rowHeight)
        return;
    m_rowHeight = rowHeight;
    m_settings.setValue(QStringLiteral("rowHeight"), m_rowHeight);
    emit rowHeightChanged(m_rowHeight);
    checkScroll();
}

void ListModel::decRowHeight()
{
    if (m_rowHeight > MinRowHeight)
        setRowHeight(m_rowHeight - 1);
}

void ListModel::incRowHeight()
{
    if (m_rowHeight < MaxRowHeight)
        setRowHeight(m_rowHeight + 1);
}

void ListModel::processJsonDocument(const QJsonDocument& jsonDoc)
{
    const QJsonObject root = jsonDoc.object();
    if (root.isEmpty()) {
        qDebug() << "Root object is empty";
        return;
    }

    const QString previousType = m_dataType;
    m_dataType = text(root, kDataType, QString());

    QList<RowModel> rows;
    if (m_dataType == QLatin1String("position")) {
        m_title = text(root, kTitle, QStringLiteral("DEPART ?"));
        rows = parsePosition(array(root, QLatin1String("archerList")));
    } else if (m_dataType == QLatin1String("ranking")) {
        const int volleyIndex = integer(root, QLatin1String("volleyIndex"), -1);
        m_title = volleyIndex < 0
            ? QStringLiteral("Écran de réglage")
            : QStringLiteral("Volée %0").arg(qint64(volleyIndex) + 1);
        rows = parseRanking(array(root, QLatin1String("ranking")));
        rows += parseTeam(object(root, QLatin1String("team")));
    } else if (m_dataType == QLatin1String("matches")) {
        m_title = text(root, kTitle, QStringLiteral("ROUND ?"));
        rows = parseMatch(array(root, QLatin1String("targetList")));
    } else {
        qDebug() << "unknown document type: " << m_dataType;
        return;
    }

    m_keepPosition = m_dataType == previousType;
    beginResetModel();
    m_rows.swap(rows);
    endResetModel();
    m_keepPosition = true;

    emit titleChanged(m_title);
    checkScroll();
}

void ListModel::displayDemoContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Cannot open file";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Error while parsing json: " << error.errorString();
        return;
    }
    if (document.isNull()) {
        qWarning() << "Json doc is null after parsing. Abort.";
        return;
    }
    processJsonDocument(document);
}

QList<RowModel> ListModel::parseRanking(const QJsonArray& categories) const
{
    QList<RowModel> rows;
    for (const QJsonValue& categoryValue : categories) {
        const QJsonObject category = categoryValue.toObject();
        if (!boolean(category, QLatin1String("runningCateg"), false))
            continue;
        const QJsonArray archers = array(category, QLatin1String("archerList"));
        if (archers.isEmpty())
            continue;
        const QString categName = text(category, QLatin1String("categName"), QString());
        const int cut = integer(category, QLatin1String("cut"), 0);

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
            if (cut > 0 && cut == j + 1)
                rows.append(RowCut());
        }
    }
    return rows;
}

QList<RowModel> ListModel::parseTeam(const QJsonObject& teams) const
{
    QList<RowModel> rows;
    // QJsonObject iterates its keys in ascending code-unit order, whatever the document's order.
    for (auto it = teams.constBegin(); it != teams.constEnd(); ++it) {
        const QJsonArray entries = it.value().toArray();
        if (entries.isEmpty())
            continue;
        rows.append(RowModel());
        rows.append(RowCateg(QStringLiteral("- ") + it.key()));
        for (const QJsonValue& entryValue : entries) {
            const QJsonObject entry = entryValue.toObject();
            rows.append(RowTeam(integer(entry, QLatin1String("rank"), 0),
                text(entry, QLatin1String("name"), QStringLiteral("?")),
                integer(entry, QLatin1String("score"), -1)));
        }
    }
    return rows;
}

QList<RowModel> ListModel::parsePosition(const QJsonArray& entries) const
{
    QList<RowModel> rows;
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

QList<RowModel> ListModel::parseMatch(const QJsonArray& targets) const
{
    QList<RowModel> rows;
    for (const QJsonValue& targetValue : targets) {
        const QJsonObject target = targetValue.toObject();
        const int targetNumber = integer(target, QLatin1String("target"), 0);
        const QString categ = text(target, QLatin1String("categ"), QString());
        const QJsonArray markerList = array(target, QLatin1String("markerList"));

        QList<bool> markers[2];
        for (const QJsonValue& marker : markerList) {
            const int owner = integer(marker, -1);
            markers[0].append(owner == 0);
            markers[1].append(owner == 1);
        }
        const int winner = integer(target, QLatin1String("winner"), -1);
        const bool tieBreak = boolean(target, QLatin1String("tieBreak"), false);

        rows.append(RowModel());
        rows.append(RowTitle(QStringLiteral("Cible %0 - %1").arg(targetNumber).arg(categ)));

        const QJsonArray opponents = array(target, QLatin1String("archerList"));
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
            for (const QJsonValue& volley : array(opponent, QLatin1String("volleyList"))) {
                const int points = integer(volley, -1);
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

void ListModel::setScrollAreaHeight(int scrollAreaHeight)
{
    qDebug() << "setScrollAreaHeight=" << scrollAreaHeight;
    beginResetModel();
    m_scrollAreaHeight = scrollAreaHeight;
    endResetModel();
    checkScroll();
}

void ListModel::checkScroll()
{
    const int n = m_rows.size() + m_adverts.size();
    const qint64 surface = qint64(m_rowHeight) * n;
    qDebug() << "# rows:" << n << " rowHeight:" << m_rowHeight << " areaHeight:" << m_scrollAreaHeight
             << " surface:" << surface;

    const bool needed = surface > m_scrollAreaHeight;
    if (needed == m_scroll)
        return;
    qDebug() << (needed ? "It is NOT scrolling => go scroll !" : "It is scrolling => stop scroll !");
    beginResetModel();
    m_scroll = needed;
    endResetModel();
    emit scrollChanged(m_scroll);
}

void ListModel::setCurrentRowIndex(int index)
{
    // The top row lies under the header; the row under the subtitle bar decides.
    if (index == std::numeric_limits<int>::max())
        return;
    const QString type = rowData(index + 1, RowModel::RowTypeRole).toString();
    if (type == QLatin1String("categ")) {
        m_subtitle = rowData(index + 1, RowModel::NameRole).toString();
        emit subtitleChanged(m_subtitle);
    } else if (type == QLatin1String("blank")) {
        m_subtitle.clear();
        emit subtitleChanged(m_subtitle);
    }
}

void ListModel::updateAdBanner()
{
    beginResetModel();
    m_adverts.clear();
    if (m_displayAdvert && m_advertLineCount > 0) {
        if (m_advertLineCount % 2 == 0)
            ++m_advertLineCount;
        const int half = m_advertLineCount / 2;
        m_adverts.reserve(m_advertLineCount + 1);
        for (int i = 0; i < half + 1; ++i)
            m_adverts.append(RowModel());
        m_adverts.append(RowAdvert(m_advertLineCount, m_advertFile));
        for (int i = 0; i < half; ++i)
            m_adverts.append(RowModel());
    }
    endResetModel();
}

void ListModel::setAdvertLineCount(int advertLineCount)
{
    if (advertLineCount == m_advertLineCount)
        return;
    m_advertLineCount = advertLineCount;
    m_settings.setValue(QStringLiteral("advertLineCount"), m_advertLineCount);
    updateAdBanner();
    emit advertLineCountChanged(m_advertLineCount);
}

void ListModel::decAdvertLineCount()
{
    if (m_advertLineCount > MinAdvertLineCount)
        setAdvertLineCount(m_advertLineCount - 2);
}

void ListModel::incAdvertLineCount()
{
    if (m_advertLineCount <= MaxAdvertLineCount - 1)
        setAdvertLineCount(m_advertLineCount + 2);
}

void ListModel::setDisplayAdvert(bool display)
{
    m_displayAdvert = display;
    m_settings.setValue(QStringLiteral("displayAdvert"), m_displayAdvert);
    updateAdBanner();
    emit displayAdvertChanged(display);
}

void ListModel::setAdvertFile(const QString& advertFile)
{
    qDebug() << "Setting advertFile to " << advertFile;
    m_advertFile = advertFile;
    m_settings.setValue(QStringLiteral("advertFile"), m_advertFile);
    emit advertFileChanged(m_advertFile);
    updateAdBanner();
}

void ListModel::checkStoredAdvertFile()
{
    // The URL is decoded properly, so names with spaces or accents survive a restart.
    const QUrl url(m_advertFile);
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        setAdvertFile(QString());
}
