/*
 * Checks that StreamFramer cuts a byte stream into documents at each 0x04 byte, whatever the block
 * boundaries. framing() feeds each table row block by block through feed(), gathers delivered
 * documents and overflow calls in two lambdas, then checks what stays buffered and that clear()
 * drops it. everyCutOfTheStreamGivesTheSameDocuments() feeds one stream at every block size. Line
 * feeds are dropped and do not count toward the limit, while carriage returns are kept.
 */
#include "link/streamframer.h"

#include <QtTest>

class TestStreamFramer : public QObject
{
    Q_OBJECT

private slots:
    void framing_data();
    void framing();
    void everyCutOfTheStreamGivesTheSameDocuments();
};

void TestStreamFramer::framing_data()
{
    QTest::addColumn<QList<QByteArray>>("blocks");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<QByteArray>>("documents");
    QTest::addColumn<int>("overflows");
    QTest::addColumn<QByteArray>("leftOver");

    using Blocks = QList<QByteArray>;
    // The default limit, far above any document here, so only the rows with a limit of 8 can
    // overflow.
    const int big = StreamFramer::MaxDocumentSize;
    QTest::newRow("two documents in one block") << Blocks { "{\"a\":1}\x04[2]\x04" } << big
                                                << Blocks { "{\"a\":1}", "[2]" } << 0 << QByteArray();
    QTest::newRow("one document over three blocks") << Blocks { "{\"a\"", ":", "1}\x04" } << big
                                                    << Blocks { "{\"a\":1}" } << 0 << QByteArray();
    QTest::newRow("LF dropped, CR kept") << Blocks { "{\r\n \"a\":\n1\r\n}\x04" } << big
                                         << Blocks { "{\r \"a\":1\r}" } << 0 << QByteArray();
    QTest::newRow("two terminators in a row give an empty document")
        << Blocks { "[1]\x04\x04" } << big << Blocks { "[1]", "" } << 0 << QByteArray();
    QTest::newRow("bytes after the last terminator wait") << Blocks { "[1]\x04{\"b\"" } << big << Blocks { "[1]" }
                                                          << 0 << QByteArray("{\"b\"");
    QTest::newRow("exactly at the limit") << Blocks { "12345678\x04" } << 8 << Blocks { "12345678" } << 0
                                          << QByteArray();
    // The four LF bytes are dropped before counting, leaving "12345678", exactly 8 bytes, so
    // nothing overflows.
    QTest::newRow("line feeds do not count toward the limit")
        << Blocks { "1234\n\n\n\n5678\x04" } << 8 << Blocks { "12345678" } << 0 << QByteArray();
    // Nine bytes against a limit of 8: the overflow lambda runs once and the document is lost,
    // while "[3]" after its terminator is still delivered.
    QTest::newRow("past the limit in one block, next document shown")
        << Blocks { "123456789\x04[3]\x04" } << 8 << Blocks { "[3]" } << 1 << QByteArray();
    QTest::newRow("past the limit across blocks, discarded up to its end")
        << Blocks { "12345", "6789", "abcdef", "gh\x04", "[4]\x04" } << 8 << Blocks { "[4]" } << 1 << QByteArray();
    // The terminator comes in its own block, so "123456789" is discarded up to it; "abcdefghij"
    // then overflows on its own, giving 2 calls, and "[5]" waits unterminated.
    QTest::newRow("one warning per oversized document")
        << Blocks { "123456789", "\x04", "abcdefghij\x04", "[5]" } << 8 << Blocks {} << 2 << QByteArray("[5]");
}

void TestStreamFramer::framing()
{
    QFETCH(QList<QByteArray>, blocks);
    QFETCH(int, limit);
    QFETCH(QList<QByteArray>, documents);
    QFETCH(int, overflows);
    QFETCH(QByteArray, leftOver);

    QList<QByteArray> received;
    int overflowed = 0;
    StreamFramer framer([&](const QByteArray& document) { received << document; }, [&] { ++overflowed; }, limit);
    for (const QByteArray& block : blocks)
        framer.feed(block);
    QCOMPARE(received, documents);
    QCOMPARE(overflowed, overflows);
    QCOMPARE(framer.bufferedSize(), leftOver.size());

    // The left-over bytes are the start of the next document; clear() forgets them.
    framer.feed(QByteArray("\x04", 1));
    // One terminator turns the waiting bytes into a document; with nothing waiting it delivers an
    // empty one, which equals the empty leftOver.
    QCOMPARE(received.last(), leftOver);
    framer.feed(QByteArray("abc"));
    // Without clear(), "abc" would prefix the next document, which would then read "abc[6]".
    framer.clear();
    framer.feed(QByteArray("[6]\x04"));
    QCOMPARE(received.last(), QByteArray("[6]"));
}

void TestStreamFramer::everyCutOfTheStreamGivesTheSameDocuments()
{
    // The "\r\n" after the first terminator leaves a lone "\r" at the start of the second
    // document, the double terminator gives an empty one, and "tail" stays buffered, hence 4.
    const QByteArray stream = "{\"dataType\": \"ranking\",\n \"x\": [1, 2]}\x04\r\n[1]\x04\x04{\"a\":\n\"\xc3\xa9\"}\x04tail";
    const QList<QByteArray> expected { "{\"dataType\": \"ranking\", \"x\": [1, 2]}", "\r[1]", "", "{\"a\":\"\xc3\xa9\"}" };
    // Block sizes run from 1 to the whole stream, so every byte boundary is a cut for some size,
    // including the one between CR and LF and those inside the non-ASCII bytes.
    for (int blockSize = 1; blockSize <= stream.size(); ++blockSize) {
        QList<QByteArray> received;
        StreamFramer framer([&](const QByteArray& document) { received << document; });
        for (int i = 0; i < stream.size(); i += blockSize)
            framer.feed(stream.mid(i, blockSize));
        QCOMPARE(received, expected);
        QCOMPARE(framer.bufferedSize(), 4);
    }
}

QTEST_GUILESS_MAIN(TestStreamFramer)
#include "tst_streamframer.moc"
