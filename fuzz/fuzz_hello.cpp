// Arbitrary hello datagrams through the discovery listener's parser.

#include "fuzzsupport.h"

#include "link/hellolistener.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char*>(data), int(size));
    QString host = QStringLiteral("untouched");
    int port = -1;
    if (HelloListener::parseHello(datagram, &host, &port)) {
        // The host is one field: it can hold neither a separator nor what follows the first NUL.
        if (host.contains(QLatin1Char(',')) || host.contains(QChar(0)))
            FuzzSupport::fail("the host spans more than its field");
    } else if (host != QLatin1String("untouched") || port != -1) {
        FuzzSupport::fail("a rejected datagram changed the results");
    }
    return 0;
}
