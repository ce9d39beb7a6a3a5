#pragma once
// Static QML modules register through their plugins; every executable that
// loads QML includes this header once.
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(Shop_AppPlugin)
Q_IMPORT_QML_PLUGIN(Shop_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(Shop_ModelsPlugin)
Q_IMPORT_QML_PLUGIN(Shop_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Shop_StatePlugin)
Q_IMPORT_QML_PLUGIN(Shop_Features_HomePlugin)
