#pragma once
// Start-up marks for the start-up benchmark, on only when the environment
// variable SHOP_STARTUP_MARKS is set: one line on standard output when the
// first frame is on screen ("mark first-frame"), when the home screen has
// been drawn with its data ("mark home-ready"), and, with SHOP_STARTUP_SCROLL
// set, after the home page was scrolled to its end and back and drawn there
// ("mark scrolled").
// The benchmark times the lines from the outside.
#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace shop {

class LoaderBase;

class StartupMarks : public QObject {
    Q_OBJECT
public:
    static bool enabled();
    StartupMarks(QQuickWindow *window, LoaderBase *home, QObject *parent = nullptr);

private:
    void mark(const char *name);
    void onFrame();
    void scrollHome();

    QPointer<QQuickWindow> m_window;
    QPointer<LoaderBase> m_home;
    bool m_firstFrame = false;
    bool m_homeDataSeen = false;
    bool m_homeReady = false;
    // Frames drawn since the scroll came back to the top; -1 before.
    int m_framesAfterScroll = -1;
};

} // namespace shop
