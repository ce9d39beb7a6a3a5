#include "render_setup.h"
#include "ui/effects/effects.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace shop {

bool prefersSoftwareRenderer(bool backendNamedInEnvironment, bool openGl, DirectRendering directRendering)
{
    return !backendNamedInEnvironment && openGl && directRendering == DirectRendering::Absent;
}

bool backendNamedInEnvironment()
{
    return !sceneGraphBackendFromEnvironment().isEmpty() || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
}

DirectRendering displayDirectRendering()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return DirectRendering::Unknown;
    for (const char *name : {"DRI3", "DRI2"}) {
        const auto cookie = xcb_query_extension(connection, uint16_t(std::strlen(name)), name);
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        const bool present = reply && reply->present;
        std::free(reply);
        if (present)
            return DirectRendering::Offered;
    }
    return DirectRendering::Absent;
}

bool chooseSceneGraphBackend()
{
    // Without direct rendering (a virtual X server, a remote display) OpenGL
    // is emulated on the processor: every shader and pipeline state is
    // compiled to machine code and a program is kept per pipeline. On the
    // home screen that costs about 100 MB and nearly three times the processor
    // time of drawing the same scene with the software renderer. What the
    // software renderer lacks are shader effects: the glass shows its plain
    // tint and rounded clips cover their corners instead of masking them (see
    // Effects.shadersAvailable).
    const bool named = backendNamedInEnvironment();
    const bool openGl = QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
    // The X server is asked only when its answer can matter.
    const DirectRendering direct = named || !openGl ? DirectRendering::Unknown : displayDirectRendering();
    if (!prefersSoftwareRenderer(named, openGl, direct))
        return false;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return true;
}

} // namespace shop
