/*
 * Chooses the Qt Quick scene graph backend at start-up. apply reads the two environment variables
 * and probes OpenGL on an offscreen context only when neither is set. It passes the results to the
 * pure decide, switches to the software backend when decide says so, and logs one line giving the
 * reason.
 */
#include "app/rendererchoice.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

RendererChoice::Decision RendererChoice::decide(
    const QString& environmentBackend, bool contextMade, const QString& glRenderer)
{
    // Any requested backend wins and the probe results are ignored. With none requested, no
    // context means software, and so does a Mesa CPU rasteriser.
    if (!environmentBackend.isEmpty())
        return { Backend::Environment, Reason::Environment };
    if (!contextMade)
        return { Backend::Software, Reason::NoContext };
    if (isSoftwareRasteriser(glRenderer))
        return { Backend::Software, Reason::SoftwareRasteriser };
    return { Backend::OpenGL, Reason::Accelerated };
}

bool RendererChoice::isSoftwareRasteriser(const QString& glRenderer)
{
    // Case-insensitive substring match, so a renderer string containing "LLVMPIPE" counts too.
    for (const char* name : { "llvmpipe", "softpipe", "swrast" })
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

bool RendererChoice::probe(QString* glRenderer)
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // The surface and context are destroyed on every return, so the probe leaves no context
    // current behind it.
    if (!context.create() || !context.makeCurrent(&surface))
        return false;
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    *glRenderer = QString::fromLatin1(name);
    context.doneCurrent();
    return true;
}

RendererChoice::Decision RendererChoice::apply()
{
    // Qt Quick itself takes QMLSCENE_DEVICE only when QT_QUICK_BACKEND is empty.
    const char* variable = "QT_QUICK_BACKEND";
    QString requested = qEnvironmentVariable(variable);
    if (requested.isEmpty()) {
        variable = "QMLSCENE_DEVICE";
        requested = qEnvironmentVariable(variable);
    }

    QString glRenderer;
    bool contextMade = false;
    qint64 probeMs = 0;
    // A set variable skips the probe, so probeMs stays 0 and glRenderer stays empty.
    if (requested.isEmpty()) {
        QElapsedTimer clock;
        clock.start();
        contextMade = probe(&glRenderer);
        probeMs = clock.elapsed();
    }

    const Decision decision = decide(requested, contextMade, glRenderer);
    // Environment and OpenGL leave the backend as it is, so Qt Quick either reads the variable
    // itself or uses its default.
    if (decision.backend == Backend::Software)
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);

    switch (decision.reason) {
    case Reason::Environment:
        qInfo() << "Renderer chosen by" << variable << "=" << requested;
        break;
    case Reason::NoContext:
        qWarning() << "No OpenGL context can be made: drawing with the software renderer";
        break;
    case Reason::SoftwareRasteriser:
        qInfo() << "Drawing with the software renderer: OpenGL here is the CPU rasteriser" << glRenderer
                << "and costs more; probe took" << probeMs << "ms";
        break;
    case Reason::Accelerated:
        qInfo() << "Drawing with OpenGL on" << glRenderer << "- probe took" << probeMs << "ms";
        break;
    }
    return decision;
}
