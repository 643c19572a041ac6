#pragma once

#include <QByteArray>
#include <QString>

// One document ready for the wire: its text already laid out, without the end byte.
struct FeederDocument
{
    QString name;
    QString dataType;
    QByteArray text;
};
