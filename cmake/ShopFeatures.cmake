# shop_add_feature(<area> QML_FILES a.qml ... [SOURCES a.h a.cpp ...] [RESOURCES ...]
#                  [LIBS lib ...] [DEPENDENCIES uri ...])
# One area of screens, called from src/features/<area>/CMakeLists.txt: the
# static library shop_feature_<area> and the QML module Shop.Features.<Area>
# ("home" gives Shop.Features.Home) under qrc:/qt/qml, linking Qt Quick and
# LIBS. The module is recorded, so the application and the tests that load QML
# link it and import its plugin without naming it anywhere else.
function(shop_add_feature area)
  cmake_parse_arguments(F "" "" "QML_FILES;SOURCES;RESOURCES;LIBS;DEPENDENCIES" ${ARGN})
  if(F_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "shop_add_feature(${area}): unknown arguments: ${F_UNPARSED_ARGUMENTS}")
  endif()
  string(SUBSTRING "${area}" 0 1 initial)
  string(TOUPPER "${initial}" initial)
  string(SUBSTRING "${area}" 1 -1 rest)
  set(target shop_feature_${area})

  qt_add_library(${target} STATIC)
  shop_stable_qmlcache(${target})
  shop_unity(${target})
  qt_add_qml_module(${target}
    URI Shop.Features.${initial}${rest}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    QML_FILES ${F_QML_FILES}
    SOURCES ${F_SOURCES}
    RESOURCES ${F_RESOURCES}
    DEPENDENCIES QtQuick ${F_DEPENDENCIES}
  )
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC Qt6::Quick Qt6::Qml ${F_LIBS})
  shop_record_qml_module(${target})
endfunction()

# shop_record_qml_module(<target>)
# Records a QML module by its backing target. src/CMakeLists.txt links every
# recorded module, with its plugin, into shop_qml_modules and generates the
# header app/qml_plugins.h that imports their plugins. The features record
# themselves; so does every layer under src/ whose QML module target is
# shop_<folder>. A QML module made another way calls this once.
function(shop_record_qml_module target)
  set_property(GLOBAL APPEND PROPERTY SHOP_QML_MODULES ${target})
endfunction()
