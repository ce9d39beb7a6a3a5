# A fresh clone on a machine that built before (as CI's is) recompiles from the
# cache: paths below the repository are hashed relative to it, so two clones
# in different folders share their objects.
find_program(SHOP_CCACHE ccache)
if(SHOP_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  get_filename_component(shop_repository_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=${shop_repository_root};CCACHE_NOHASHDIR=1;${SHOP_CCACHE}")
endif()
