/*
 * Lists this machine's non-loopback IPv4 addresses as text, from Qt's view of the network
 * interfaces.
 */
#include "controller/connectivity.h"

#include <QNetworkInterface>

QStringList Connectivity::getIPAddressList()
{
    QStringList addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        // The mask tests either flag, so an interface that is up but not running still passes.
        if (!(flags & (QNetworkInterface::IsUp | QNetworkInterface::IsRunning)))
            continue;
        if (flags & QNetworkInterface::IsLoopBack)
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            bool isIPv4 = false;
            const quint32 ipv4 = entry.ip().toIPv4Address(&isIPv4);
            if (isIPv4 && ipv4 != 0)
                addresses.append(entry.ip().toString());
        }
    }
    return addresses;
}
