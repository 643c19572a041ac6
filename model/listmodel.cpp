#include "model/listmodel.h"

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
    return RowModel::roleNames();
}

QVariant ListModel::rowData(int index, int role) const
{
    if (index >= 0 && index < m_shown.size())
        return m_shown.at(index).data(role);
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
    if (m_dataType == m_shownType) {
        present(document.rows, m_adverts);
    } else {
        // Another kind of list: the view starts again from its top, with no stale category.
        m_shownType = m_dataType;
        beginResetModel();
        m_rows.swap(document.rows);
        m_shown.clear();
        m_shown.reserve((m_scroll ? 2 : 1) * (m_rows.size() + m_adverts.size()));
        m_shown += m_rows;
        m_shown += m_adverts;
        if (m_scroll)
            m_shown += m_shown;
        endResetModel();
        setSubtitle(QString());
    }

    emit titleChanged(m_title);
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
    processJsonDocument(document);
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
        m_scroll = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), n, 2 * n - 1);
        m_shown.resize(n);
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
    present(m_rows, adverts);
}

void ListModel::present(const QVector<RowModel>& rows, const QVector<RowModel>& adverts)
{
    // Right to left, so that each block's offset, taken from the sizes before the change, still
    // holds when its turn comes.
    const int copy = m_rows.size() + m_adverts.size();
    for (int c = m_scroll ? 1 : 0; c >= 0; --c) {
        replaceBlock(c * copy + m_rows.size(), m_adverts, adverts);
        replaceBlock(c * copy, m_rows, rows);
    }
    m_rows = rows;
    m_adverts = adverts;
}

void ListModel::replaceBlock(int offset, const QVector<RowModel>& from, const QVector<RowModel>& to)
{
    const int common = qMin(from.size(), to.size());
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
    if (to.size() > common) {
        beginInsertRows(QModelIndex(), offset + common, offset + to.size() - 1);
        m_shown.insert(offset + common, to.size() - common, RowModel());
        std::copy(to.cbegin() + common, to.cend(), m_shown.begin() + offset + common);
        endInsertRows();
    } else if (from.size() > common) {
        beginRemoveRows(QModelIndex(), offset + common, offset + from.size() - 1);
        m_shown.remove(offset + common, from.size() - common);
        endRemoveRows();
    }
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
    if (m_advertFile.isEmpty())
        return;
    const QUrl url(m_advertFile);
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) {
        // A folder, a pipe or a device would hold the picture's loader or show nothing.
        qWarning() << "The stored advert picture" << m_advertFile << "is not a file: no picture is shown";
        setAdvertFile(QString());
    }
}
