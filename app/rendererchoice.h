#pragma once

#include <QString>

// Which scene graph draws the display. OpenGL is Qt Quick's default, but a machine without a
// usable GPU either has no OpenGL at all (Qt Quick would abort on its first frame) or draws GL
// with a CPU rasteriser, where Qt Quick's own software renderer costs less. The decision is a
// pure function of what the environment asks for and what a probe context reports, so that it
// can be tested without the machine in question.
class RendererChoice
{
public:
    enum class Backend { OpenGL, Software, Environment };
    enum class Reason { Environment, NoContext, SoftwareRasteriser, Accelerated };

    struct Decision {
        Backend backend;
        Reason reason;
    };

    // environmentBackend: QT_QUICK_BACKEND, or QMLSCENE_DEVICE when that one is empty.
    // glRenderer: GL_RENDERER of the probe context; contextMade false when none could be made.
    static Decision decide(const QString& environmentBackend, bool contextMade, const QString& glRenderer);

    // Mesa's CPU rasterisers: llvmpipe, softpipe, swrast.
    static bool isSoftwareRasteriser(const QString& glRenderer);

    // Reads the environment, probes OpenGL when it has to, sets the scene graph backend and logs
    // one line saying which renderer and why. Needs the application object and must run before
    // any Qt Quick window exists.
    static Decision apply();

    // GL_RENDERER of a context made on an offscreen surface; false when no context can be made.
    static bool probe(QString* glRenderer);
};
