# Compiles the C++ of a target in batches: each batch is one translation unit
# that includes a few of the target's sources, so Qt's, QCoro's and the JSON
# library's headers are read, and their templates instantiated and optimised,
# once per batch instead of once per file. A cold build takes about a third of
# the time per batch that its files take one by one.
#
# CMake's own unity build names the sources by absolute path, which differs in
# every clone and so defeats the compiler cache (see CompilerCache.cmake); the
# batches here name them relative to the batch file, so two clones of a commit
# write identical batches and the second is served from the cache.
#
# shop_unity(<target>) marks a target; its batches are made at the end of the
# configuration, when Qt's QML tooling has added the C++ it generates (compiled
# QML, type registration), which is batched too. -DSHOP_UNITY=OFF compiles file
# by file. Sources of a batch share one scope: names at file scope, including
# those in unnamed namespaces, must differ across a target's sources.
option(SHOP_UNITY "Compile each target's C++ in batches" ON)
set(SHOP_UNITY_BATCH 10 CACHE STRING "Sources per batch")

function(shop_unity target)
  set_property(GLOBAL APPEND PROPERTY SHOP_UNITY_TARGETS ${target})
endfunction()

function(_shop_unity_target target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir ${binary_dir}/unity)
  set(batched)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    if(IS_ABSOLUTE "${source}")
      set(path "${source}")
    elseif(EXISTS "${source_dir}/${source}")
      set(path "${source_dir}/${source}")
    else()
      set(path "${binary_dir}/${source}")
    endif()
    get_source_file_property(skip "${path}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(header_only "${path}" TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
    if(skip OR header_only)
      continue()
    endif()
    list(APPEND batched "${path}")
  endforeach()
  # Compiled QML apart from the rest, so that editing a screen's QML
  # recompiles QML only.
  set(code)
  set(qml)
  foreach(path IN LISTS batched)
    if(path MATCHES "/\\.rcc/qmlcache/")
      list(APPEND qml "${path}")
    else()
      list(APPEND code "${path}")
    endif()
  endforeach()
  _shop_unity_batches(${target} code "${code}" ${batch_dir})
  _shop_unity_batches(${target} qml "${qml}" ${batch_dir})
endfunction()

# Compiles `paths` (two or more) in batches of at most SHOP_UNITY_BATCH, as
# even as they go, written as <batch_dir>/<target>_<kind><n>.cpp; the paths
# themselves are then only included. A single path stays as it is.
function(_shop_unity_batches target kind paths batch_dir)
  list(LENGTH paths count)
  if(count LESS 2)
    return()
  endif()
  math(EXPR batches "(${count} + ${SHOP_UNITY_BATCH} - 1) / ${SHOP_UNITY_BATCH}")
  math(EXPR last "${batches} - 1")
  set(batch_files)
  foreach(batch RANGE ${last})
    math(EXPR first "${batch} * ${count} / ${batches}")
    math(EXPR next "(${batch} + 1) * ${count} / ${batches}")
    math(EXPR length "${next} - ${first}")
    list(SUBLIST paths ${first} ${length} members)
    set(content "// Made by cmake/UnityBuild.cmake.\n")
    foreach(path IN LISTS members)
      file(RELATIVE_PATH relative ${batch_dir} "${path}")
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file ${batch_dir}/${target}_${kind}${batch}.cpp)
    file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}")
    list(APPEND batch_files ${batch_file})
  endforeach()

  set_source_files_properties(${paths} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  # A type from an unnamed namespace in a coroutine's frame is reported as if
  # the included source were a header shared between translation units.
  set_source_files_properties(${batch_files} TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_AUTOGEN ON COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_sources(${target} PRIVATE ${batch_files})
endfunction()

function(_shop_unity_all)
  get_property(targets GLOBAL PROPERTY SHOP_UNITY_TARGETS)
  foreach(target IN LISTS targets)
    _shop_unity_target(${target})
  endforeach()
endfunction()

if(SHOP_UNITY)
  cmake_language(DEFER CALL _shop_unity_all)
endif()
