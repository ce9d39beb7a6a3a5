# shop_add_test(NAME [WINDOW] [KEYRING] SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [TIMEOUT s])
# One QtTest executable registered with ctest. Tests that need a display run
# under the Xvfb that scripts/test starts, or with WINDOW under one of their
# own; the offscreen platform is not used so that windows are real.
set(SHOP_OWN_SESSION bash ${CMAKE_SOURCE_DIR}/scripts/lib/own-session)
function(shop_add_test name)
  cmake_parse_arguments(T "WINDOW;KEYRING" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE shop_qttest ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  # A test's own code is compiled without optimisation: it drives the
  # optimised libraries and waits on servers and windows, and its coroutines
  # and fixtures cost a quarter less to compile this way.
  target_compile_options(${name} PRIVATE -O0)
  # A test that opens windows or uses the keychain runs in a session of its
  # own (display, D-Bus, keyring, HOME): no two share keyboard focus or a
  # keyring daemon, so they run side by side like the others.
  # The long ones (windows) start first, so that none is left running alone
  # at the end of a parallel run.
  if(T_WINDOW)
    add_test(NAME ${name} COMMAND ${SHOP_OWN_SESSION} window $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES COST 30)
  elseif(T_KEYRING)
    add_test(NAME ${name} COMMAND ${SHOP_OWN_SESSION} keyring $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES COST 5)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "SHOP_DEMO_SERVER=$<TARGET_FILE:shop-demo-server>;QT_QPA_PLATFORM=xcb")
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
