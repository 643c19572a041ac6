/*
 * Holds the list the view reads and announces each change to it as narrowly as it can. A document
 * goes through RowBuilder; when its kind matches the one on screen, markRows pairs its rows with
 * the current ones through ChangeMarker to set mark ends. present then walks every block of
 * m_shown (m_rows then m_adverts, doubled while m_scroll holds) through replaceBlock, which emits
 * only the dataChanged, inserts and removals needed. Mark ends are times on m_clock; one
 * single-shot timer calls endMarks at the earliest, which clears ended marks and rearms it. Layout
 * settings persist in QSettings.
 */
#include "model/listmodel.h"

#include "model/changemarker.h"
#include "model/rowbuilder.h"
#include "model/settingsread.h"
#include "rows/rowadvert.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QUrl>

#include <limits>

ListModel::ListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_elapsed.start();
    // The clock is set before the demonstration is processed, because marking and rowData read
    // now(); setClock may replace it later.
    m_clock = [this] { return m_elapsed.elapsed(); };
    // One timer for all marks: it wakes when the earliest one ends.
    m_markTimer.setObjectName(QStringLiteral("markTimer"));
    m_markTimer.setParent(this);
    m_markTimer.setSingleShot(true);
    m_markTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_markTimer, &QTimer::timeout, this, &ListModel::endMarks);

    // The demonstration runs with m_loadingDemo set, so m_markBase stays false and the first real
    // document gets no marks. It is built before the stored advert settings are read;
    // updateAdBanner below rebuilds the advert block with them.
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
    return m_shown.size();
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    return rowData(index.row(), role);
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = [] {
        QHash<int, QByteArray> names = RowModel::roleNames();
        names.insert(ChangeMarkRole, "changeMark");
        return names;
    }();
    return names;
}

QVariant ListModel::rowData(int index, int role) const
{
    // A mark reads as the milliseconds left, clamped to 0..MarkDuration: an end of 12000 at now()
    // 9000 gives 3000, and an end of 0 or in the past gives 0.
    const auto mark = [this](qint64 end) { return QVariant(int(qBound<qint64>(0, end - now(), MarkDuration))); };
    if (index >= 0 && index < m_shown.size())
        return role == ChangeMarkRole ? mark(m_shownMarks.value(index)) : m_shown.at(index).data(role);
    // Beyond the rows shown, the second copy answers whether or not the list scrolls.
    const int rows = m_rows.size();
    const int copy = rows + m_adverts.size();
    if (index < 0 || index >= 2 * copy)
        return QVariant();
    const int p = index % copy;
    if (role == ChangeMarkRole)
        return mark(p < rows ? m_marks.at(p) : 0);
    return p < rows ? m_rows.at(p).data(role) : m_adverts.at(p - rows).data(role);
}

void ListModel::setRowHeight(int rowHeight)
{
    // No bounds are checked here; the step slots clamp before calling. A new height changes the
    // list's total height, hence the scroll check.
    if (rowHeight == m_rowHeight)
        return;
    m_rowHeight = rowHeight;
    m_settings.setValue(QStringLiteral("rowHeight"), m_rowHeight);
    emit rowHeightChanged(m_rowHeight);
    checkScroll();
}

void ListModel::decRowHeight(int step)
{
    if (m_rowHeight > MinRowHeight && step > 0)
        setRowHeight(qMax(MinRowHeight, m_rowHeight - step));
}

void ListModel::incRowHeight(int step)
{
    if (m_rowHeight < MaxRowHeight && step > 0)
        setRowHeight(qMin(MaxRowHeight, m_rowHeight + step));
}

void ListModel::processJsonDocument(const QJsonDocument& jsonDoc)
{
    RowBuilder::Result document = RowBuilder::build(jsonDoc);
    // Each refusal returns before any state but m_dataType changes, so the rows, title and marks
    // on screen stay.
    switch (document.outcome) {
    case RowBuilder::Outcome::Empty:
        qDebug() << "Root object is empty";
        return;
    case RowBuilder::Outcome::UnknownType:
        m_dataType = document.dataType;
        qDebug() << "unknown document type: " << m_dataType;
        return;
    case RowBuilder::Outcome::TooLarge:
        qWarning().nospace() << "Document refused: its lists hold " << document.entries
                             << " entries, more than the limit of " << RowBuilder::MaxEntries
                             << "; the results on screen stay";
        return;
    case RowBuilder::Outcome::Rows:
        break;
    }
    if (document.cutTexts > 0)
        qWarning().nospace() << "Document texts longer than " << RowBuilder::MaxTextLength
                             << " characters cut to that length: " << document.cutTexts << " text(s)";

    m_dataType = document.dataType;
    m_title = document.title;
    // markBase tells whether the rows being replaced came from a real document; it is read before
    // m_markBase is updated for the rows arriving. A first document after the demonstration
    // therefore gets all-zero marks instead of marking every row as new.
    const bool markBase = m_markBase;
    m_markBase = !m_loadingDemo;
    if (m_dataType == m_shownType) {
        const QVector<qint64> marks = markBase ? markRows(document.rows) : QVector<qint64>(document.rows.size(), 0);
        present(document.rows, m_adverts, marks);
        scheduleMarks();
    } else {
        // Another kind of list: the view starts again from its top, with no stale category.
        m_shownType = m_dataType;
        // A full reset: the advert block is kept and placed after the new rows, doubled when
        // scrolling, with every mark cleared and the timer stopped.
        beginResetModel();
        m_rows.swap(document.rows);
        m_shown.clear();
        m_shown.reserve((m_scroll ? 2 : 1) * (m_rows.size() + m_adverts.size()));
        m_shown += m_rows;
        m_shown += m_adverts;
        if (m_scroll)
            m_shown += m_shown;
        m_marks.fill(0, m_rows.size());
        m_shownMarks.fill(0, m_shown.size());
        endResetModel();
        m_markTimer.stop();
        setSubtitle(QString());
    }

    emit titleChanged(m_title);
    // Scrolling is decided once the rows are in, since their count changes the total height;
    // documentShown comes last, once the list is final.
    checkScroll();
    emit documentShown();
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
    // m_loadingDemo holds only while the demonstration is processed, so its rows never become the
    // base for marks.
    m_loadingDemo = true;
    processJsonDocument(document);
    m_loadingDemo = false;
}

void ListModel::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

QVector<qint64> ListModel::markRows(const QVector<RowModel>& rows) const
{
    // Changed starts a full mark, a paired row keeps its pair's running mark, and NotMarkable or
    // an ended mark gives 0. At now() 5000 a Changed row ends at 13000, and a row paired with
    // index 3 whose mark ends at 9000 keeps 9000. Relies on m_marks having one entry per row of
    // m_rows.
    const qint64 time = now();
    const QVector<int> pairs = ChangeMarker::compare(m_rows, rows);
    QVector<qint64> marks(rows.size(), 0);
    for (int i = 0; i < rows.size(); ++i) {
        const int pair = pairs.at(i);
        if (pair == ChangeMarker::Changed)
            marks[i] = time + MarkDuration;
        else if (pair >= 0 && m_marks.at(pair) > time)
            marks[i] = m_marks.at(pair);
    }
    return marks;
}

void ListModel::scheduleMarks()
{
    // 0 stands for no running mark, as in the mark lists. At now() 5000 with ends 0, 13000 and
    // 9000 the timer is set for 4000 ms; with no future end it stops.
    const qint64 time = now();
    qint64 earliest = 0;
    for (const qint64 end : qAsConst(m_marks)) {
        if (end > time && (earliest == 0 || end < earliest))
            earliest = end;
    }
    if (earliest == 0)
        m_markTimer.stop();
    else
        m_markTimer.start(int(earliest - time));
}

void ListModel::endMarks()
{
    // m_marks is cleared for the next markRows, m_shownMarks for the view; only shown positions
    // whose mark was set and has passed are collected, in the ascending order announceMarks needs.
    const qint64 time = now();
    for (qint64& end : m_marks) {
        if (end <= time)
            end = 0;
    }
    QVector<int> ended;
    for (int i = 0; i < m_shownMarks.size(); ++i) {
        if (m_shownMarks.at(i) != 0 && m_shownMarks.at(i) <= time) {
            m_shownMarks[i] = 0;
            ended.append(i);
        }
    }
    announceMarks(ended);
    scheduleMarks();
}

void ListModel::announceMarks(const QVector<int>& positions)
{
    // Positions must be ascending to form runs: [2, 3, 4, 9] gives one dataChanged for 2..4 and
    // one for 9, each naming changeMark alone. An empty list emits nothing.
    const QVector<int> roles { ChangeMarkRole };
    for (int i = 0; i < positions.size();) {
        int j = i + 1;
        while (j < positions.size() && positions.at(j) == positions.at(j - 1) + 1)
            ++j;
        emit dataChanged(index(positions.at(i)), index(positions.at(j - 1)), roles);
        i = j;
    }
}

void ListModel::setScrollAreaHeight(int scrollAreaHeight)
{
    qDebug() << "setScrollAreaHeight=" << scrollAreaHeight;
    // A list not laid out yet reports no height: deciding on it would only flap the scrolling.
    if (scrollAreaHeight <= 0)
        return;
    m_scrollAreaHeight = scrollAreaHeight;
    checkScroll();
}

void ListModel::checkScroll()
{
    const int n = m_rows.size() + m_adverts.size();
    // qint64 keeps the product from overflowing int. A row height of 30 over 40 rows and adverts
    // gives 1200, which against an area of 1000 needs scrolling.
    const qint64 surface = qint64(m_rowHeight) * n;
    qDebug() << "# rows:" << n << " rowHeight:" << m_rowHeight << " areaHeight:" << m_scrollAreaHeight
             << " surface:" << surface;

    const bool needed = surface > m_scrollAreaHeight;
    if (needed == m_scroll)
        return;
    qDebug() << (needed ? "It is NOT scrolling => go scroll !" : "It is scrolling => stop scroll !");
    // The second copy comes and goes after the first: the rows on screen stay where they are.
    if (n == 0) {
        m_scroll = needed;
    } else if (needed) {
        beginInsertRows(QModelIndex(), n, 2 * n - 1);
        m_shown.reserve(2 * n);
        m_shown += m_shown;
        m_shownMarks += m_shownMarks;
        m_scroll = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), n, 2 * n - 1);
        m_shown.resize(n);
        m_shownMarks.resize(n);
        m_scroll = false;
        endRemoveRows();
    }
    emit scrollChanged(m_scroll);
    if (!m_scroll)
        setSubtitle(QString());
}

void ListModel::setCurrentRowIndex(int index)
{
    // The top row lies under the header; the row under the subtitle bar decides. A category row
    // names itself and a blank row ends a category; under any other row the bar names the
    // category that row belongs to, so that it is right from the first step after a jump.
    if (index < -1 || index >= m_shown.size() - 1)
        return;
    // The walk back starts at the row under the bar itself. With [blank, categ A, r, r, blank,
    // categ B, r], index 2 puts row 3 under the bar and finds A at 1; index 3 puts the blank at 4
    // under it, which stops the walk and empties the subtitle. A category or blank row underneath
    // always emits, even with an unchanged subtitle; other rows emit only on a change.
    const RowModel::Kind under = m_shown.at(index + 1).kind();
    int row = index + 1;
    while (row >= 0 && m_shown.at(row).kind() != RowModel::Kind::Categ
        && m_shown.at(row).kind() != RowModel::Kind::Blank)
        --row;
    const QString subtitle = row >= 0 && m_shown.at(row).kind() == RowModel::Kind::Categ
        ? m_shown.at(row).data(RowModel::NameRole).toString()
        : QString();
    if (under == RowModel::Kind::Categ || under == RowModel::Kind::Blank || subtitle != m_subtitle) {
        m_subtitle = subtitle;
        emit subtitleChanged(m_subtitle);
    }
}

void ListModel::setSubtitle(const QString& subtitle)
{
    if (subtitle == m_subtitle)
        return;
    m_subtitle = subtitle;
    emit subtitleChanged(m_subtitle);
}

void ListModel::updateAdBanner()
{
    QVector<RowModel> adverts;
    // The count is forced odd in m_advertLineCount itself, not in the settings: 4 becomes 5. With
    // 5, half is 2 and the block is three blank rows, the advert, then two blank rows, count + 1
    // rows in all. Display off or a count of zero or less yields an empty block, removing any
    // shown one.
    if (m_displayAdvert && m_advertLineCount > 0) {
        if (m_advertLineCount % 2 == 0)
            ++m_advertLineCount;
        const int half = m_advertLineCount / 2;
        adverts.reserve(m_advertLineCount + 1);
        for (int i = 0; i < half + 1; ++i)
            adverts.append(RowModel());
        adverts.append(RowAdvert(m_advertLineCount, m_advertFile));
        for (int i = 0; i < half; ++i)
            adverts.append(RowModel());
    }
    // The rows and marks are passed back unchanged, so present announces the advert blocks alone.
    present(m_rows, adverts, m_marks);
}

void ListModel::present(const QVector<RowModel>& rows, const QVector<RowModel>& adverts, const QVector<qint64>& marks)
{
    // Right to left, so that each block's offset, taken from the sizes before the change, still
    // holds when its turn comes.
    const int copy = m_rows.size() + m_adverts.size();
    // With 10 old rows, 6 old adverts and scrolling, the order is adverts at 26, rows at 16,
    // adverts at 10, rows at 0. Adverts carry no marks, so their positions get 0.
    for (int c = m_scroll ? 1 : 0; c >= 0; --c) {
        replaceBlock(c * copy + m_rows.size(), m_adverts, adverts, QVector<qint64>());
        replaceBlock(c * copy, m_rows, rows, marks);
    }
    m_rows = rows;
    m_adverts = adverts;
    m_marks = marks;
}

void ListModel::replaceBlock(int offset, const QVector<RowModel>& from, const QVector<RowModel>& to,
    const QVector<qint64>& marks)
{
    const int common = qMin(from.size(), to.size());
    // Marks first, so that a row announced below is read with its mark. A row whose content
    // stays but whose mark starts, restarts or goes is announced for its mark alone.
    const qint64 time = now();
    // An ended mark counts the same as none, so a mark that ran out is not announced twice. A row
    // whose content changes gets no mark-only entry, since its dataChanged below names every role.
    const auto running = [time](qint64 end) { return end > time ? end : 0; };
    QVector<int> markOnly;
    for (int i = 0; i < common; ++i) {
        const qint64 end = marks.value(i, 0);
        qint64& shown = m_shownMarks[offset + i];
        if (running(shown) != running(end) && from.at(i) == to.at(i))
            markOnly.append(offset + i);
        shown = end;
    }
    // Each run of differing rows is written and announced with one dataChanged: from [a, b, c, d]
    // to [a, x, y, d] gives one signal for offset + 1..offset + 2.
    for (int i = 0; i < common;) {
        if (from.at(i) == to.at(i)) {
            ++i;
            continue;
        }
        int j = i;
        RowModel* shown = m_shown.data() + offset;
        for (; j < common && from.at(j) != to.at(j); ++j)
            shown[j] = to.at(j);
        emit dataChanged(index(offset + i), index(offset + j - 1));
        i = j;
    }
    // Insertions and removals touch only positions from offset + common on, so the mark-only
    // positions, all below it, still hold when announced last.
    if (to.size() > common) {
        beginInsertRows(QModelIndex(), offset + common, offset + to.size() - 1);
        m_shown.insert(offset + common, to.size() - common, RowModel());
        std::copy(to.cbegin() + common, to.cend(), m_shown.begin() + offset + common);
        m_shownMarks.insert(offset + common, to.size() - common, 0);
        for (int i = common; i < to.size(); ++i)
            m_shownMarks[offset + i] = marks.value(i, 0);
        endInsertRows();
    } else if (from.size() > common) {
        beginRemoveRows(QModelIndex(), offset + common, offset + from.size() - 1);
        m_shown.remove(offset + common, from.size() - common);
        m_shownMarks.remove(offset + common, from.size() - common);
        endRemoveRows();
    }
    announceMarks(markOnly);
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
    // 7 steps down to 5 and 5 stays; upward, 29 steps to 31 and 31 stays. Steps of two keep an odd
    // count odd.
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
    if (m_advertFile.isEmpty())
        return;
    // The stored value is a URL; it passes only if it names a local path that is a regular file,
    // otherwise setAdvertFile clears it in the settings and rebuilds the banner with an empty
    // file.
    const QUrl url(m_advertFile);
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) {
        // A folder, a pipe or a device would hold the picture's loader or show nothing.
        qWarning() << "The stored advert picture" << m_advertFile << "is not a file: no picture is shown";
        setAdvertFile(QString());
    }
}
