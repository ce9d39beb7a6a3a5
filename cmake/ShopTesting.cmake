# shop_add_test(NAME [WINDOW] [KEYRING] SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [TIMEOUT s])
# One QtTest executable registered with ctest. Tests that need a display run
# under the Xvfb that scripts/test starts; the offscreen platform is not used
# so that windows are real.
function(shop_add_test name)
  cmake_parse_arguments(T "WINDOW;KEYRING" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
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
  # that none steals another's keyboard focus. Tests that use the keychain
  # share one keyring daemon, which answers concurrent clients late (a D-Bus
  # call can wait out its 25 s timeout): they too run one at a time. A window
  # test runs the whole application, keychain included.
  set(locks)
  if(T_WINDOW)
    list(APPEND locks shop_display shop_keyring)
  elseif(T_KEYRING)
    list(APPEND locks shop_keyring)
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
