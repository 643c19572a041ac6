#pragma once

#include "feederdocument.h"

#include <QStringList>
#include <QVector>

// The documents the feeder plays, read once at start from files and folders.
class DocumentLibrary
{
public:
    // Files are taken as given; folders give their *.json files in name order. Anything that
    // cannot be read or is not valid JSON is reported and skipped.
    void load(const QStringList& paths, bool pretty, bool crlf);
    const QVector<FeederDocument>& documents() const { return m_documents; }

private:
    void loadFile(const QString& path, bool pretty, bool crlf);

    QVector<FeederDocument> m_documents;
};
