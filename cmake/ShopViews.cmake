# shop_add_views(<target> URI <uri> [LIBS lib ...] [DEPENDENCIES uri ...])
# A static library and QML module of shared views under qrc:/qt/qml, made of
# every QML file, C++ source and header below the calling folder. They are
# collected by pattern, so that several people can add files without editing
# a shared list, and may lie in one sub-folder per concern. Every QML file is
# served from the module's one folder whatever its sub-folder
# (qrc:/qt/qml/Shop/Ui/FilledButton.qml for ui/controls/FilledButton.qml), so
# the files of a module see each other as in one folder; names must therefore
# be unique across the sub-folders, headers' too (Qt's generated type
# registration includes them by bare name). A QML file that starts with
# "pragma Singleton" is registered as a singleton. DEPENDENCIES names the
# modules whose C++ types the module's own derive from, for the QML tools.
function(shop_add_views target)
  cmake_parse_arguments(V "" "URI" "LIBS;DEPENDENCIES" ${ARGN})
  if(V_UNPARSED_ARGUMENTS OR NOT V_URI)
    message(FATAL_ERROR "shop_add_views(${target} URI <uri> ...): unknown arguments: ${V_UNPARSED_ARGUMENTS}")
  endif()
  file(GLOB_RECURSE qml_files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.qml)
  file(GLOB_RECURSE cpp_files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.cpp *.h)

  set(qml_names)
  foreach(qml_file IN LISTS qml_files)
    get_filename_component(name ${qml_file} NAME)
    if(name IN_LIST qml_names)
      message(FATAL_ERROR "${V_URI}: two QML files are named ${name}")
    endif()
    list(APPEND qml_names ${name})
    set_source_files_properties(${qml_file} PROPERTIES QT_RESOURCE_ALIAS ${name})
    file(STRINGS ${qml_file} singleton_pragma REGEX "^pragma Singleton" LIMIT_COUNT 1)
    if(singleton_pragma)
      set_source_files_properties(${qml_file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
  endforeach()

  set(header_names)
  set(header_dirs)
  foreach(cpp_file IN LISTS cpp_files)
    if(cpp_file MATCHES "\\.h$")
      get_filename_component(name ${cpp_file} NAME)
      if(name IN_LIST header_names)
        message(FATAL_ERROR "${V_URI}: two headers are named ${name}")
      endif()
      list(APPEND header_names ${name})
      get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR}/${cpp_file} DIRECTORY)
      list(APPEND header_dirs ${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)

  qt_add_library(${target} STATIC)
  shop_stable_qmlcache(${target})
  shop_unity(${target})
  qt_add_qml_module(${target}
    URI ${V_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    QML_FILES ${qml_files}
    SOURCES ${cpp_files}
    DEPENDENCIES QtQuick ${V_DEPENDENCIES}
  )
  # Everything else includes the views' headers by their path under src/
  # ("ui/brand/theme.h"); only the generated type registration needs the
  # sub-folders themselves.
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src PRIVATE ${header_dirs})
  target_link_libraries(${target} PUBLIC Qt6::Quick Qt6::Qml ${V_LIBS})
endfunction()
