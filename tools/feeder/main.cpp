// Plays the scoring server for rehearsals, demonstrations and tests: announces itself with hello
// datagrams and sends scoreboard documents to every display that connects.

#include "documentlibrary.h"
#include "feederlog.h"
#include "feederserver.h"
#include "feedersettings.h"
#include "hellobeacon.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <limits>

namespace {

// Parses the option as an int and stores it only when it parses and lies within minimum..maximum.
// Otherwise value is left unchanged, the reason goes to standard error and false is returned, so
// main exits with status 2. Example: --interval abc fails toInt and prints the message.
bool readNumber(const QCommandLineParser& parser, const QString& option, int minimum, int maximum, int& value)
{
    bool ok = false;
    const int number = parser.value(option).toInt(&ok);
    if (ok && number >= minimum && number <= maximum) {
        value = number;
        return true;
    }
    QTextStream(stderr) << "--" << option << " needs a whole number from " << minimum << " to " << maximum
                        << ", not \"" << parser.value(option) << "\"\n";
    return false;
}

// The range 1..65535 checked by readNumber means the cast to quint16 below cannot lose bits; 0 is
// refused.
bool readPort(const QCommandLineParser& parser, const QString& option, quint16& port)
{
    int value = 0;
    if (!readNumber(parser, option, 1, 65535, value))
        return false;
    port = quint16(value);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scoreboard-feeder"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the scoring server for the results display, for rehearsals, demonstrations and tests.\n"
        "\n"
        "It sends hello datagrams \"VOLARC,1,hello,HOST,0,PORT\" and listens on the TCP port. To every\n"
        "display that connects it sends the documents read from the files and folders given (a folder\n"
        "gives its *.json files in name order), one every --interval ms, each ended by the byte 0x04,\n"
        "over and over unless --once is given. The first document goes out as soon as the display\n"
        "connects; the interval runs from the end of one document to the start of the next. A display\n"
        "that connects again after its connection ended goes on with the document after the last one\n"
        "sent. Files that cannot be read or are not valid JSON are reported and skipped. What the feeder\n"
        "does is logged on standard output, one line per step.\n"
        "\n"
        "Exit status: 0 after --count documents, 1 when nothing can be sent or the TCP port is taken,\n"
        "2 for a bad option."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("paths"),
        QStringLiteral("Document files or folders, in playing order."), QStringLiteral("path..."));
    parser.addOptions({
        { "port", "TCP port the displays connect to (default 5000).", "PORT", "5000" },
        { "host",
            "Host written into the hello datagrams, the address the displays connect to "
            "(default 127.0.0.1). Give this machine's network address for a display on another "
            "machine.",
            "HOST", "127.0.0.1" },
        { "hello-address",
            "Where the hello datagrams go (default 127.0.0.1): a display's address, or a "
            "broadcast address such as 255.255.255.255 or 192.168.1.255 to reach every "
            "display of the network.",
            "ADDRESS", "127.0.0.1" },
        { "hello-port", "UDP port of the hello datagrams (default 5433).", "PORT", "5433" },
        { "hello-interval", "Milliseconds between hello datagrams (default 1000); 0 sends none.", "MS",
            "1000" },
        { "interval", "Milliseconds between two documents on a connection (default 2000).", "MS", "2000" },
        { "segment",
            "Cut each document, end byte included, into writes of N bytes sent as separate "
            "TCP segments, --segment-delay ms apart (default 0: one write per document).",
            "N", "0" },
        { "segment-delay", "Milliseconds between the segments of --segment (default 20).", "MS", "20" },
        { "pretty",
            "Re-indent each document with LF or CR LF line breaks (lf or crlf). Without it each "
            "document goes out compact, on one line. Key order and values stay as in the file.",
            "lf|crlf" },
        { "broken-every",
            "After every K documents, send a document cut in half, which a JSON parser "
            "rejects. Broken documents do not count for --drop-after and --count "
            "(default 0: never).",
            "K", "0" },
        { "drop-after",
            "Close each connection after sending it K documents; the display must connect "
            "again on a later hello (default 0: never).",
            "K", "0" },
        { "count",
            "Stop after sending K documents in all, over every connection: the last one is "
            "sent, the connections are closed and the feeder exits with status 0 "
            "(default 0: never stop).",
            "K", "0" },
        { "once",
            "Send the list once on each connection instead of over and over, then leave the "
            "connection open without sending more." },
    });
    // Handles --help and unknown options itself before any value is read below.
    parser.process(app);

    FeederSettings settings;
    // Upper bound for options that only need to be non-negative.
    const int unbounded = std::numeric_limits<int>::max();
    int segment = 0;
    // Each check short-circuits, so only the first bad option is reported before exit status 2.
    if (!readPort(parser, "port", settings.port) || !readPort(parser, "hello-port", settings.helloPort)
        || !readNumber(parser, "hello-interval", 0, unbounded, settings.helloInterval)
        || !readNumber(parser, "interval", 0, unbounded, settings.interval)
        || !readNumber(parser, "segment", 0, unbounded, segment)
        || !readNumber(parser, "segment-delay", 0, unbounded, settings.segmentDelay)
        || !readNumber(parser, "broken-every", 0, unbounded, settings.brokenEvery)
        || !readNumber(parser, "drop-after", 0, unbounded, settings.dropAfter)
        || !readNumber(parser, "count", 0, unbounded, settings.count))
        return 2;
    settings.segment = segment;
    // --host is not checked: it goes into the hello datagram as written.
    settings.host = parser.value("host");
    settings.once = parser.isSet("once");
    // setAddress takes only a literal IPv4 or IPv6 address, not a host name, so a name here ends
    // with status 2.
    if (!settings.helloAddress.setAddress(parser.value("hello-address"))) {
        QTextStream(stderr) << "--hello-address needs an IP address, not \"" << parser.value("hello-address")
                            << "\"\n";
        return 2;
    }
    // --pretty has no default value, so isSet decides whether documents are re-indented; without
    // it they stay compact and crlf stays false.
    if (parser.isSet("pretty")) {
        const QString pretty = parser.value("pretty");
        if (pretty != QLatin1String("lf") && pretty != QLatin1String("crlf")) {
            QTextStream(stderr) << "--pretty takes lf or crlf, not \"" << pretty << "\"\n";
            return 2;
        }
        settings.pretty = true;
        settings.crlf = pretty == QLatin1String("crlf");
    }
    // Checked after the options, so a bad option is reported before a missing path.
    if (parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "Give at least one document file or folder.\n\n" << parser.helpText();
        return 2;
    }

    DocumentLibrary library;
    // The layout is chosen once here: each document is stored already laid out, with pretty and
    // crlf applied.
    library.load(parser.positionalArguments(), settings.pretty, settings.crlf);
    // Every path may have been skipped as unreadable or invalid; with nothing to play, the feeder
    // exits with status 1 before opening the port.
    if (library.documents().isEmpty()) {
        feederLog(QStringLiteral("No document to send, stopping"));
        return 1;
    }

    FeederServer server(library.documents(), settings);
    // A taken port is logged by listen and ends the program with status 1, before any hello
    // announces a port that nobody serves.
    if (!server.listen())
        return 1;
    // The datagram announces settings.host and settings.port, the port listen has just bound, so a
    // display that follows the hello reaches this server.
    HelloBeacon beacon(settings.helloAddress, settings.helloPort, settings.host, settings.port);
    // With --hello-interval 0 the beacon is built but never started.
    if (settings.helloInterval > 0)
        beacon.start(settings.helloInterval);
    else
        feederLog(QStringLiteral("No hello datagrams (--hello-interval 0)"));
    // Once the last document of --count is reserved, hellos stop, so no display is invited to a
    // server that takes no more connections.
    QObject::connect(&server, &FeederServer::budgetSpent, &beacon, &HelloBeacon::stop);
    // finished comes only after the budget is spent and every session has ended; with --count 0
    // the budget never runs out, so the event loop runs until the process is stopped from outside.
    QObject::connect(&server, &FeederServer::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
