/*
 * Loads the documents the feeder plays: each path is a file, or a folder whose readable *.json
 * files, hidden ones too, are taken in name order without descending into subfolders. Each file is
 * parsed as JSON and only valid ones are kept, with their file name, their dataType and their text
 * laid out again; anything skipped is logged with its reason and loading goes on.
 */
#include "documentlibrary.h"

#include "feederlog.h"
#include "jsonlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

void DocumentLibrary::load(const QStringList& paths, bool pretty, bool crlf)
{
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.exists()) {
            feederLog(QStringLiteral("Skipped %1: no such file or folder").arg(path));
        } else if (info.isDir()) {
            const QDir dir(path);
            if (!info.isReadable()) {
                feederLog(QStringLiteral("Skipped folder %1: cannot be read").arg(path));
                continue;
            }
            const QStringList names = dir.entryList(
                { QStringLiteral("*.json") }, QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
            if (names.isEmpty())
                feederLog(QStringLiteral("Skipped folder %1: no readable *.json file in it").arg(path));
            for (const QString& name : names)
                loadFile(dir.filePath(name), pretty, crlf);
        } else {
            loadFile(path, pretty, crlf);
        }
    }
}

void DocumentLibrary::loadFile(const QString& path, bool pretty, bool crlf)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        feederLog(QStringLiteral("Skipped %1: %2").arg(path, file.errorString()));
        return;
    }
    QByteArray text = file.readAll();
    // An editor's byte order mark is no part of what a server sends.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        feederLog(QStringLiteral("Skipped %1: not valid JSON (%2 at offset %3)")
                      .arg(path, error.errorString(), QString::number(error.offset)));
        return;
    }

    FeederDocument document;
    document.name = QFileInfo(path).fileName();
    const QJsonValue type = json.object().value(QLatin1String("dataType"));
    // A missing or non-string dataType is shown as "no dataType" in the logs instead of failing
    // the file.
    document.dataType = type.isString() ? type.toString() : QStringLiteral("no dataType");
    // The text sent is the re-laid-out form, not the file's bytes: indented with CRLF or LF line
    // ends, or compacted, so the logged size is that of the sent text, without its 0x04.
    document.text = pretty ? JsonLayout::indented(text, crlf ? "\r\n" : "\n") : JsonLayout::compact(text);
    m_documents.append(document);
    feederLog(QStringLiteral("Loaded %1 (%2, %3 bytes to send)")
                  .arg(document.name, document.dataType, QString::number(document.text.size())));
}
