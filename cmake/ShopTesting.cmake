# shop_add_test(NAME [WINDOW] SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [TIMEOUT s])
# One QtTest executable registered with ctest. Tests that need a display run
# under the Xvfb that scripts/test starts; the offscreen platform is not used
# so that windows are real.
function(shop_add_test name)
  cmake_parse_arguments(T "WINDOW" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "SHOP_DEMO_SERVER=$<TARGET_FILE:shop-demo-server>;QT_QPA_PLATFORM=xcb")
  # Tests that open windows share one X display: they run one at a time so
  # that none steals another's keyboard focus.
  if(T_WINDOW)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK shop_display)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
