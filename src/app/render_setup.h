#pragma once
// How the windows draw, chosen before the first one exists.

namespace shop {

// What OpenGL can be on this display, as far as it can be told without
// loading the OpenGL driver (which alone maps and relocates some 30 MB).
enum class DirectRendering { Offered, Absent, Unknown };

// Whether the scene graph should draw with Qt Quick's software renderer:
// only when OpenGL would be used and the display offers no direct rendering,
// so that OpenGL could only be emulated on the processor. A backend named in
// the environment (backendNamedInEnvironment) is never overridden.
bool prefersSoftwareRenderer(bool backendNamedInEnvironment, bool openGl, DirectRendering directRendering);

// Whether the environment names the scene graph's backend or graphics
// interface (QT_QUICK_BACKEND or QMLSCENE_DEVICE, QSG_RHI_BACKEND).
bool backendNamedInEnvironment();

// Direct rendering on the X server (the DRI3 or DRI2 extension); Unknown off X11.
DirectRendering displayDirectRendering();

// Applies the choice above; true when the software renderer was chosen.
bool chooseSceneGraphBackend();

} // namespace shop
