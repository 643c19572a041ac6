/*
 * Runs the log helper as a child process for each message kind and matches its whole standard
 * output and standard error against regular expressions. Each expected line has the form
 * LEVEL|hh:mm:ss.zzz|file,line|text. Debug, info and warning lines go to standard output, and
 * critical and fatal lines go to standard error. A fatal message must end in a crash exit after
 * its line is written.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The handler is checked from outside, in a child process, so that the streams and the abort on a
// fatal message are the real ones.
class TestMessageHandler : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
};

void TestMessageHandler::lines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedStdout");
    QTest::addColumn<QString>("expectedStderr");
    QTest::addColumn<bool>("crashes");

    // Matches a time of day with milliseconds, such as 09:41:07.250, so the expectations do not
    // depend on when the test runs.
    const QString time = QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d");
    QTest::newRow("debug") << "debug" << "DEBUG\\|" + time + "\\|,0\\|Reading from socket\n" << "" << false;
    QTest::newRow("info") << "info" << "INFO\\|" + time + "\\|,0\\|Hello listener started\n" << "" << false;
    QTest::newRow("warning goes to stdout")
        << "warning" << "WARNING\\|" + time + "\\|,0\\|Cannot init udp socket on port  5433\n" << "" << false;
    QTest::newRow("critical goes to stderr")
        << "critical" << "" << "CRITICAL\\|" + time + "\\|,0\\|Cannot connect to VOLARC !\n" << false;
    QTest::newRow("fatal aborts after its line")
        << "fatal" << "" << "FATAL\\|" + time + "\\|,0\\|Out of luck\n" << true;
    QTest::newRow("line feed continues without prefix")
        << "multiline" << "DEBUG\\|" + time + "\\|,0\\|first\nsecond\n" << "" << false;
    QTest::newRow("percent is never a directive")
        << "percent" << "DEBUG\\|" + time + "\\|,0\\|100%s %d %n done\n" << "" << false;
    QTest::newRow("file and line of the context")
        << "located" << "WARNING\\|" + time + "\\|source\\.qml,42\\|located text\n" << "" << false;
    QTest::newRow("strings quoted by the stream")
        << "quoted" << "DEBUG\\|" + time + "\\|,0\\|Setting advertFile to  \"Bannière\\.png\"\n" << "" << false;
}

void TestMessageHandler::lines()
{
    QFETCH(QString, kind);
    QFETCH(QString, expectedStdout);
    QFETCH(QString, expectedStderr);
    QFETCH(bool, crashes);

    QProcess process;
    // LOGHELPER is a macro holding the helper's path.
    process.start(QStringLiteral(LOGHELPER), { kind });
    QVERIFY(process.waitForFinished(10000));
    // Only the fatal row may end in a crash; every other row must also exit with code 0.
    QCOMPARE(process.exitStatus() == QProcess::CrashExit, crashes);
    if (!crashes)
        QCOMPARE(process.exitCode(), 0);

    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    const auto whole = [](const QString& pattern) {
        // anchoredPattern makes each expectation match the whole stream. Extra lines fail, and so
        // does output on a stream expected to be empty.
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    };
    QVERIFY2(whole(expectedStdout).match(out).hasMatch(), qPrintable(out));
    QVERIFY2(whole(expectedStderr).match(err).hasMatch(), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestMessageHandler)
#include "tst_messagehandler.moc"
