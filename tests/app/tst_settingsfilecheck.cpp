#include "app/settingsfilecheck.h"

#include <QtTest>

Q_DECLARE_METATYPE(SettingsFileCheck::Result)

// Telling a damaged or unreadable settings file from a sound one, on real files.
class TestSettingsFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();

private:
    QTemporaryDir m_dir;
};

void TestSettingsFileCheck::check_data()
{
    using R = SettingsFileCheck::Result;
    QTest::addColumn<QByteArray>("contents"); // "<missing>" or "<folder>" for no file
    QTest::addColumn<R>("expected");

    QTest::newRow("missing: first start") << QByteArray("<missing>") << R::Fine;
    QTest::newRow("folder in its place") << QByteArray("<folder>") << R::Unreadable;
    QTest::newRow("empty") << QByteArray() << R::Fine;
    QTest::newRow("sound") << QByteArray("[General]\nspeed=700\nmarquee=Bienvenue\n") << R::Fine;
    QTest::newRow("comment lines") << QByteArray("; written by hand\n[General]\nspeed=700\n") << R::Fine;
    QTest::newRow("garbage before the section")
        << QByteArray("\x01\xff garbage ]]] [[\n[General]\nrowHeight=0\n") << R::Damaged;
    QTest::newRow("zeros of a cut-off write") << QByteArray("[General]\nspeed=700\n") + QByteArray(64, '\0')
                                              << R::Damaged;
    QTest::newRow("line without a value") << QByteArray("[General]\nspeed=700\nfontRat\n") << R::Damaged;
}

void TestSettingsFileCheck::check()
{
    QFETCH(QByteArray, contents);
    QFETCH(SettingsFileCheck::Result, expected);
    QVERIFY(m_dir.isValid());

    // A file of its own for each row: Qt keeps a parsed file for later readers.
    const QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".conf");
    if (contents == "<folder>") {
        QVERIFY(QDir().mkpath(fileName));
    } else if (contents != "<missing>") {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
    }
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

QTEST_GUILESS_MAIN(TestSettingsFileCheck)
#include "tst_settingsfilecheck.moc"
