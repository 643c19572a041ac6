#pragma once

#include <QStringList>

class Connectivity
{
public:
    // IPv4 addresses of every interface that is up or running, loopback excluded.
    static QStringList getIPAddressList();
};
