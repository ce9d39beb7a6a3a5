#include "startup_marks.h"
#include "core/state/loader.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <cstdio>

namespace shop {

bool StartupMarks::enabled() { return qEnvironmentVariableIsSet("SHOP_STARTUP_MARKS"); }

StartupMarks::StartupMarks(QQuickWindow *window, LoaderBase *home, QObject *parent)
    : QObject(parent), m_window(window), m_home(home)
{
    // frameSwapped may come from the render thread; the marks are taken on the
    // main thread, where the state they look at lives.
    connect(window, &QQuickWindow::frameSwapped, this, &StartupMarks::onFrame, Qt::QueuedConnection);
}

void StartupMarks::mark(const char *name)
{
    std::printf("mark %s\n", name);
    std::fflush(stdout);
}

void StartupMarks::onFrame()
{
    if (!m_firstFrame) {
        m_firstFrame = true;
        mark("first-frame");
        // Which scene graph renderer drew it (see chooseSceneGraphBackend).
        const QSGRendererInterface *renderer = m_window->rendererInterface();
        const auto api = renderer ? renderer->graphicsApi() : QSGRendererInterface::Unknown;
        mark(api == QSGRendererInterface::Software ? "renderer:software"
             : api == QSGRendererInterface::OpenGL ? "renderer:opengl"
                                                   : "renderer:other");
    }
    if (m_framesAfterScroll >= 0 && m_framesAfterScroll < 2) {
        // A swap already on its way when the page came back to the top may be
        // an older frame's: the second one after it has the page drawn there.
        if (++m_framesAfterScroll < 2)
            m_window->update();
        else
            mark("scrolled");
        return;
    }
    if (m_homeReady || !m_home)
        return;
    // The frame after the one in which the data arrived has it on screen.
    if (m_homeDataSeen) {
        m_homeReady = true;
        mark("home-ready");
        if (qEnvironmentVariableIsSet("SHOP_STARTUP_SCROLL"))
            scrollHome();
        return;
    }
    if (m_home->hasValue() && !m_home->showsLoading()) {
        m_homeDataSeen = true;
        m_window->update();
    }
}

void StartupMarks::scrollHome()
{
    auto *page = m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("homePage")) : nullptr;
    if (!page) {
        mark("scrolled");
        return;
    }
    // Down to the end in steps, one per frame, then back to the top.
    auto *timer = new QTimer(this);
    timer->setInterval(16);
    auto step = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, this, [this, page, timer, step] {
        const double contentHeight = page->property("contentHeight").toDouble();
        const double height = page->height();
        const double end = std::max(0.0, contentHeight - height);
        const int down = 60;
        const int n = (*step)++;
        if (n <= down)
            page->setProperty("contentY", end * n / down);
        else if (n <= 2 * down)
            page->setProperty("contentY", end * (2 * down - n) / down);
        else {
            timer->stop();
            m_framesAfterScroll = 0;
            m_window->update();
        }
    });
    timer->start();
}

} // namespace shop
