/*
 * Checks SettingsFileCheck on real files in a temporary folder. check must tell missing, empty and
 * sound files from damaged or unreadable ones without changing them. removeStreamedValues must cut
 * out values written as Qt streamed types and report their keys. At the display's own start,
 * defaults must stand in for such values. Each data row writes a file named after its tag. The
 * last test writes the default store in test mode, runs the check before building the model and
 * controller, and deletes the file at the end.
 */
#include "app/settingsfilecheck.h"
#include "controller/controller.h"
#include "model/listmodel.h"
#include "support/logcapture.h"

#include <QtTest>

Q_DECLARE_METATYPE(SettingsFileCheck::Result)

// Telling a damaged or unreadable settings file from a sound one, on real files.
class TestSettingsFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void streamedValuesTakenOut_data();
    void streamedValuesTakenOut();
    void streamedValueNeverReachesTheDisplay();

private:
    // Shared by all rows; QTemporaryDir removes it and its files when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestSettingsFileCheck::check_data()
{
    using R = SettingsFileCheck::Result;
    QTest::addColumn<QByteArray>("contents"); // "<missing>" or "<folder>" for no file
    QTest::addColumn<R>("expected");

    // A missing file is the normal first start, while a folder under the file's name cannot be
    // read.
    QTest::newRow("missing: first start") << QByteArray("<missing>") << R::Fine;
    QTest::newRow("folder in its place") << QByteArray("<folder>") << R::Unreadable;
    QTest::newRow("empty") << QByteArray() << R::Fine;
    QTest::newRow("sound") << QByteArray("[General]\nspeed=700\nmarquee=Bienvenue\n") << R::Fine;
    QTest::newRow("comment lines") << QByteArray("; written by hand\n[General]\nspeed=700\n") << R::Fine;
    // Bytes that are not key and value lines count as damage, even when a sound section follows
    // them.
    QTest::newRow("garbage before the section")
        << QByteArray("\x01\xff garbage ]]] [[\n[General]\nrowHeight=0\n") << R::Damaged;
    // Trailing NUL bytes, as left when a write stops short, make a file damaged.
    QTest::newRow("zeros of a cut-off write") << QByteArray("[General]\nspeed=700\n") + QByteArray(64, '\0')
                                              << R::Damaged;
    // A line with no equals sign makes the file damaged, while a line starting with a semicolon is
    // a comment.
    QTest::newRow("line without a value") << QByteArray("[General]\nspeed=700\nfontRat\n") << R::Damaged;
}

void TestSettingsFileCheck::check()
{
    QFETCH(QByteArray, contents);
    QFETCH(SettingsFileCheck::Result, expected);
    QVERIFY(m_dir.isValid());

    // A file of its own for each row: Qt keeps a parsed file for later readers.
    const QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".conf");
    // The two angle-bracket contents make no file or a folder; every other row writes its bytes as
    // they are.
    if (contents == "<folder>") {
        QVERIFY(QDir().mkpath(fileName));
    } else if (contents != "<missing>") {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
    }
    // Keeps the written bytes for the comparison after the check.
    const QByteArray before = contents.startsWith('<') ? QByteArray() : contents;

    QCOMPARE(SettingsFileCheck::check(fileName), expected);

    // Looking never rewrites the operator's file.
    if (!contents.startsWith('<')) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    } else if (contents == "<missing>") {
        QVERIFY(!QFileInfo::exists(fileName));
    }
}

void TestSettingsFileCheck::streamedValuesTakenOut_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QByteArray>("after"); // what is left of the file when something was taken out

    // A list whose length field is all ones: Qt would try to allocate for it and abort.
    const QByteArray list = "@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)";
    QTest::newRow("sound") << QByteArray("[General]\nspeed=700\nmarquee=\"Bienvenue, archers\"\nrowHeight=30\n")
                           << QStringList() << QByteArray();
    QTest::newRow("a text that names no stream") << QByteArray("[General]\nmarquee=Variant (finale)\n")
                                                 << QStringList() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QStringList() << QByteArray();
    // Only streamed values are taken out; plain values such as rowHeight=1e9 are left for the
    // settings readers to reject.
    QTest::newRow("found by the fuzzer")
        << QByteArray::fromBase64("W0dlbmVyYWxdCmZvbnRSYXRpbz1ncmFuZApzcGVlZD1AVmFyaWFudChcMFwwXDBcdG90YWx4ODdceDQyXHhjOFwwXDApCnJvd0"
                                  "hlaWdodD0xZTkKYWR2ZXJ0TGluZUNvdW50PS0yMTQ3NDgzNjQ4CmRpc3BsYXlBZHZlcnQ9MQo=")
        << QStringList { "speed" }
        << QByteArray("[General]\nfontRatio=grand\nrowHeight=1e9\nadvertLineCount=-2147483648\ndisplayAdvert=1\n");
    // Any streamed type counts, not only @Variant.
    QTest::newRow("date and time") << QByteArray("[General]\nspeed=@DateTime(\\0\\0)\nfontRatio=80\n") << QStringList { "speed" }
                                   << QByteArray("[General]\nfontRatio=80\n");
    QTest::newRow("item of a list") << "[General]\nspeed=1, " + list + "\nfontRatio=80\n" << QStringList { "speed" }
                                    << QByteArray("[General]\nfontRatio=80\n");
    // A stream inside quotes is taken out as well, along with its whole line.
    QTest::newRow("in quotes") << "[General]\nmarquee=\"" + list + "\"\n" << QStringList { "marquee" }
                               << QByteArray("[General]\n");
    // The @ may be written as the escape \x40 or \100, both code 64, and the stream is still
    // found.
    QTest::newRow("@ written as an escape") << QByteArray("[General]\nspeed=\\x40Variant(\\0)\nrowHeight=\\100Variant(\\0)\n")
                                            << QStringList { "speed", "rowHeight" } << QByteArray("[General]\n");
    // A backslash at line end continues the value on the next line, so the stream there belongs to
    // speed. The CRLF endings are kept in what remains.
    QTest::newRow("on a continued line") << "[General]\r\nspeed=\\\r\n" + list + "\r\nfontRatio=80\r\n"
                                         << QStringList { "speed" } << QByteArray("[General]\r\nfontRatio=80\r\n");
    // A CR inside the key leaves the stream on a line of its own, with an empty key: Qt decodes it all the same.
    QTest::newRow("value without a key") << "[General]\nspeed\x01\r=" + list + "\nfontRatio=80\n" << QStringList { "" }
                                         << QByteArray("[General]\nspeed\x01\rfontRatio=80\n");
    // A lone CR also ends a line, and the remaining lines keep their CR endings.
    QTest::newRow("lines ended by CR alone") << "[General]\rfontRatio=80\rspeed=" + list + "\r"
                                             << QStringList { "speed" } << QByteArray("[General]\rfontRatio=80\r");
}

void TestSettingsFileCheck::streamedValuesTakenOut()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, removed);
    QFETCH(QByteArray, after);
    QVERIFY(m_dir.isValid());

    const QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".streamed.conf");
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    // The function returns the keys it took out; when it returns none, the file must be unchanged
    // byte for byte.
    QCOMPARE(SettingsFileCheck::removeStreamedValues(fileName), removed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), removed.isEmpty() ? contents : after);
}

// The display's own start: the check first, then the model and the controller read the store.
void TestSettingsFileCheck::streamedValueNeverReachesTheDisplay()
{
    QStandardPaths::setTestModeEnabled(true);
    // QSettings with no arguments names the default store, so the display reads this file at its
    // own start.
    const QString fileName = QSettings().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nspeed=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\nfontRatio=80\n"
               "rowHeight=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n");
    file.close();

    LogCapture log;
    // The check runs before the model and controller exist, so the streamed values are gone before
    // either reads the store.
    SettingsFileCheck::checkDefaultStore();
    const QString warning = QStringLiteral("The settings file \"%1\" holds values the display never writes, for "
                                           "(\"speed\", \"rowHeight\") : they are taken out and their defaults used")
                                .arg(fileName);
    // The warning must name both keys, speed first, and give the file's full name.
    QVERIFY2(log.contains(warning), qPrintable(log.messages().join('\n')));
    ListModel model;
    Controller controller(nullptr, [] { return QStringList(); });
    // Both values taken out fall back to their defaults, while fontRatio, stored as plain text,
    // keeps 80.
    QCOMPARE(controller.speed(), Controller::DefaultSpeed);
    QCOMPARE(controller.fontRatio(), 80);
    QCOMPARE(model.rowHeight(), ListModel::DefaultRowHeight);
    // Removing the file lets a later run start with no store.
    QFile::remove(fileName);
}

QTEST_GUILESS_MAIN(TestSettingsFileCheck)
#include "tst_settingsfilecheck.moc"
