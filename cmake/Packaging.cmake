# The client as a Debian package: `cpack -G DEB` in the build folder (or the
# `package` target) packs what `cmake --install` installs under /usr: the
# program, its desktop entry, metainfo and icons. The demo shop installs
# nothing and is not packed.
#
# The libraries the program links come from dpkg-shlibdeps. What it loads at
# run time is named here: Qt's QML modules (the client's own QML is compiled
# into the program; the system's QtQuick modules are loaded by the engine),
# Qt's Russian translations, libsecret (QtKeychain opens it to reach the
# Secret Service) and the fonts of the family list. A Secret Service provider
# is recommended: without one the shopper signs in again at every start.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME magazin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Магазин — приложение интернет-магазина")
set(CPACK_PACKAGE_DESCRIPTION "Каталог, поиск, корзина и избранное, оформление и отслеживание заказов, аккаунт и чат с магазином.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(SHOP_PACKAGE_MAINTAINER "Команда «Магазина» <magazin@localhost>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SHOP_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qt6-translations-l10n, libsecret-1-0, fonts-inter, fonts-noto-color-emoji, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager")
include(CPack)
