# Makes what the build generates the same in every clone of a commit, so that
# a fresh clone built where another was built before compiles from the
# compiler cache (scripts/lib/build fixes the generators' hash seeds and time
# stamps; this covers what the build's own commands would vary).

# qmlcachegen's C++ with its register declarations in a fixed order (see
# tools/qmlcachegen-stable.in). shop_stable_qmlcache(<target>) makes a QML
# module's backing target use it; call it before qt_add_qml_module.
get_target_property(SHOP_REAL_QMLCACHEGEN Qt6::qmlcachegen LOCATION)
set(SHOP_QMLCACHE_SORT ${CMAKE_CURRENT_LIST_DIR}/tools/sort-qmlcache-registers.pl)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tools/qmlcachegen-stable.in ${CMAKE_BINARY_DIR}/tools/qmlcachegen-stable
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(SHOP_QMLCACHEGEN ${CMAKE_BINARY_DIR}/tools/qmlcachegen-stable)
function(shop_stable_qmlcache target)
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_EXECUTABLE ${SHOP_QMLCACHEGEN})
endfunction()

# Qt's test library adds the source and build folders of each test to its
# definitions, so every test compiles differently in every clone. Tests take
# its headers and library through shop_qttest instead, without those folders
# (nothing here looks test data up by them).
add_library(shop_qttest INTERFACE)
target_include_directories(shop_qttest SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(shop_qttest INTERFACE QT_TESTLIB_LIB)
target_link_libraries(shop_qttest INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Core)
