/*
 * Feeds RendererChoice::decide a table of environment values, OpenGL context outcomes and renderer
 * strings, and checks both the backend chosen and the reason reported. The rows fix the order of
 * the rules. A non-empty environment value decides first, then a failed context gives software.
 * After that, a renderer string naming a software rasteriser gives software. Anything else, even
 * an empty renderer string, counts as accelerated.
 */
#include "app/rendererchoice.h"

#include <QtTest>

// Declaring both enums as metatypes lets them serve as table columns for QFETCH and QCOMPARE.
Q_DECLARE_METATYPE(RendererChoice::Backend)
Q_DECLARE_METATYPE(RendererChoice::Reason)

// Which renderer the display picks from the environment and what the OpenGL probe reported.
class TestRendererChoice : public QObject
{
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
};

void TestRendererChoice::decide_data()
{
    using B = RendererChoice::Backend;
    using R = RendererChoice::Reason;
    QTest::addColumn<QString>("environment");
    QTest::addColumn<bool>("contextMade");
    QTest::addColumn<QString>("glRenderer");
    QTest::addColumn<B>("backend");
    QTest::addColumn<R>("reason");

    // Without a context the display must still start, on the software backend.
    QTest::newRow("no context: software instead of an abort") << QString() << false << QString() << B::Software << R::NoContext;
    QTest::newRow("llvmpipe") << QString() << true << "llvmpipe (LLVM 15.0.6, 256 bits)" << B::Software
                              << R::SoftwareRasteriser;
    QTest::newRow("softpipe") << QString() << true << "softpipe" << B::Software << R::SoftwareRasteriser;
    QTest::newRow("classic swrast") << QString() << true << "Mesa X11 swrast" << B::Software << R::SoftwareRasteriser;
    // The rasteriser names are matched without regard to case.
    QTest::newRow("upper case") << QString() << true << "LLVMPIPE" << B::Software << R::SoftwareRasteriser;
    QTest::newRow("Raspberry Pi GPU") << QString() << true << "V3D 4.2" << B::OpenGL << R::Accelerated;
    QTest::newRow("VideoCore IV") << QString() << true << "VC4 V3D 2.1" << B::OpenGL << R::Accelerated;
    QTest::newRow("desktop GPU") << QString() << true << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << B::OpenGL
                                 << R::Accelerated;
    // An empty renderer string is not taken as a software rasteriser.
    QTest::newRow("empty renderer string") << QString() << true << QString() << B::OpenGL << R::Accelerated;
    QTest::newRow("environment asks for software") << "software" << true << "V3D 4.2" << B::Environment
                                                   << R::Environment;
    // An environment value is used even when no context could be made, whatever backend it names.
    QTest::newRow("environment wins over a missing context") << "opengl" << false << QString() << B::Environment
                                                             << R::Environment;
    QTest::newRow("environment wins over llvmpipe") << "openvg" << true << "llvmpipe" << B::Environment
                                                    << R::Environment;
}

void TestRendererChoice::decide()
{
    QFETCH(QString, environment);
    QFETCH(bool, contextMade);
    QFETCH(QString, glRenderer);
    QFETCH(RendererChoice::Backend, backend);
    QFETCH(RendererChoice::Reason, reason);

    const RendererChoice::Decision decision = RendererChoice::decide(environment, contextMade, glRenderer);
    QCOMPARE(decision.backend, backend);
    QCOMPARE(decision.reason, reason);
}

QTEST_GUILESS_MAIN(TestRendererChoice)
#include "tst_rendererchoice.moc"
