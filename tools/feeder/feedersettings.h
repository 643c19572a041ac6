#pragma once

#include <QHostAddress>
#include <QString>

// What the command line asked for; 0 switches a counted behaviour off.
struct FeederSettings
{
    QHostAddress helloAddress { QHostAddress::LocalHost };
    quint16 helloPort = 5433;
    int helloInterval = 1000;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 5000;
    int interval = 2000;
    int segment = 0;
    int segmentDelay = 20;
    bool pretty = false;
    bool crlf = false;
    int brokenEvery = 0;
    int dropAfter = 0;
    int count = 0;
    bool once = false;
};
