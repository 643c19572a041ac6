#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the text of every message logged while it exists (any thread), for exact log-line checks.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    QStringList messages() const;
    bool contains(const QString& message) const;
    int count(const QString& message) const;
    void clear();

private:
    QtMessageHandler m_previous;
};
