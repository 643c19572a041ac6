#pragma once

#include "rows/rowmodel.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

// The one model of the display: the rows of the last scoreboard document followed by the advert
// block, presented twice in a row while the list scrolls so that the view can loop without a seam.
// A document of the kind already shown is announced by difference (changed rows, rows added or
// removed at the end of each copy), so the view keeps its delegates and its place; only a
// document of another kind resets the list. Rows whose result just changed carry a mark for a few
// seconds; the mark is the model's state, not the row's content.
class ListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int rowHeight READ rowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(bool scroll READ scroll NOTIFY scrollChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(int advertLineCount READ advertLineCount NOTIFY advertLineCountChanged)
    Q_PROPERTY(bool displayAdvert READ displayAdvert NOTIFY displayAdvertChanged)
    Q_PROPERTY(QString advertFile READ advertFile NOTIFY advertFileChanged)

public:
    static constexpr int DefaultRowHeight = 30;
    static constexpr int MinRowHeight = 15;
    static constexpr int MaxRowHeight = 150;
    static constexpr int DefaultAdvertLineCount = 5;
    static constexpr int MinAdvertLineCount = 5;
    static constexpr int MaxAdvertLineCount = 31;
    // Stored values outside these ranges would blank or stall the display; they are replaced by
    // the defaults at start. They are far wider than the step slots' ranges on purpose.
    static constexpr int MinStoredRowHeight = 1;
    static constexpr int MaxStoredRowHeight = 1000;
    static constexpr int MaxStoredAdvertLineCount = 99;
    // The milliseconds a row's mark still has to run, 0 when it has none.
    static constexpr int ChangeMarkRole = RowModel::MatchMarker5Role + 1;
    // Long enough for a spectator who looks up when the arrows are scored to find the lines that
    // moved, short enough that a mark still means "this volley" when the rows scroll past again.
    // The view holds it at full strength, then fades it over its last seconds.
    static constexpr int MarkDuration = 8000;

    explicit ListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariant rowData(int index, int role) const;

    int rowHeight() const { return m_rowHeight; }
    bool scroll() const { return m_scroll; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    int advertLineCount() const { return m_advertLineCount; }
    bool displayAdvert() const { return m_displayAdvert; }
    QString advertFile() const { return m_advertFile; }
    QString dataType() const { return m_dataType; }

    void setRowHeight(int rowHeight);
    void setAdvertLineCount(int advertLineCount);
    void checkScroll();
    void updateAdBanner();
    void displayDemoContent(const QString& path);
    // Milliseconds on a steady clock; tests set their own to move time by hand.
    void setClock(std::function<qint64()> clock);
    // Ends the marks whose time has come and announces it; the model's timer calls it.
    void endMarks();

signals:
    void rowHeightChanged(int rowHeight);
    void scrollChanged(bool scroll);
    void titleChanged(QString title);
    void subtitleChanged(QString subtitle);
    void advertLineCountChanged(int advertLineCount);
    void displayAdvertChanged(bool display);
    void advertFileChanged(QString advertFile);
    // A document's rows are on screen (the demonstration at start included).
    void documentShown();

public slots:
    void processJsonDocument(const QJsonDocument& jsonDoc);
    void setScrollAreaHeight(int scrollAreaHeight);
    // One pixel by default; the operator's page keys take bigger steps. The bounds hold either way.
    void decRowHeight(int step = 1);
    void incRowHeight(int step = 1);
    void setCurrentRowIndex(int index);
    void decAdvertLineCount();
    void incAdvertLineCount();
    void setAdvertFile(const QString& advertFile);
    void setDisplayAdvert(bool display);

private:
    void checkStoredAdvertFile();
    void setSubtitle(const QString& subtitle);
    // Announces the change from the rows and adverts shown to these, block by block.
    void present(const QVector<RowModel>& rows, const QVector<RowModel>& adverts, const QVector<qint64>& marks);
    // `marks` holds the mark ends of the rows of `to`; empty for rows that carry none.
    void replaceBlock(int offset, const QVector<RowModel>& from, const QVector<RowModel>& to,
        const QVector<qint64>& marks);
    // The mark ends of the document's rows: new or changed lines get a new mark, the others keep
    // the one they had.
    QVector<qint64> markRows(const QVector<RowModel>& rows) const;
    void scheduleMarks();
    // One dataChanged of the mark alone per run of consecutive positions.
    void announceMarks(const QVector<int>& positions);
    qint64 now() const { return m_clock(); }

    QSettings m_settings;
    QVector<RowModel> m_rows;
    QVector<RowModel> m_adverts;
    // What the view reads: rows then adverts, twice while scrolling. Kept apart from the two
    // lists so that every notification describes exactly the change made to it.
    QVector<RowModel> m_shown;
    // When each row's mark ends: one per row of m_rows, and one per position of m_shown. 0, or
    // a time gone by, means no mark.
    QVector<qint64> m_marks;
    QVector<qint64> m_shownMarks;
    // Whether the rows on screen came from a document; the demonstration is no base for marks.
    bool m_markBase = false;
    bool m_loadingDemo = false;
    QElapsedTimer m_elapsed;
    std::function<qint64()> m_clock;
    QTimer m_markTimer;
    QString m_dataType;
    // The kind of the document on screen; an unknown document does not change it.
    QString m_shownType;
    QString m_title;
    int m_rowHeight = DefaultRowHeight;
    int m_scrollAreaHeight = 9999;
    bool m_scroll = true;
    bool m_displayAdvert = true;
    QString m_subtitle;
    int m_advertLineCount = DefaultAdvertLineCount;
    QString m_advertFile;
};
