#pragma once

#include "rows/rowmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVector>

// Turns one scoreboard document into the title and rows it shows. A pure step: no model, no view,
// no signal; the list model only swaps the result in.
class RowBuilder
{
public:
    // A real competition has a few thousand archers; the largest sample has 10,000. Beyond this
    // many list entries a document is refused rather than hold the screen for a minute.
    static constexpr int MaxEntries = 50000;
    // No screen shows more of one line; longer texts only cost layout time and memory.
    static constexpr int MaxTextLength = 256;

    enum class Outcome { Empty, UnknownType, TooLarge, Rows };

    struct Result {
        Outcome outcome = Outcome::Empty;
        QString dataType;
        QString title;
        QVector<RowModel> rows;
        // List entries counted when the document is too large.
        qint64 entries = 0;
        // Texts longer than MaxTextLength, cut to it.
        int cutTexts = 0;
    };

    static Result build(const QJsonDocument& document);

    QVector<RowModel> parseRanking(const QJsonArray& categories);
    QVector<RowModel> parseTeam(const QJsonObject& teams);
    QVector<RowModel> parsePosition(const QJsonArray& entries);
    QVector<RowModel> parseMatch(const QJsonArray& targets);

private:
    QString text(const QJsonObject& object, QLatin1String key, const QString& fallback);
    // Cut to MaxTextLength, counted.
    QString bounded(const QString& value);
    static qint64 entryCount(const QString& dataType, const QJsonObject& root);

    int m_cutTexts = 0;
};
