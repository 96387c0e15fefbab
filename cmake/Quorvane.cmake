# Helpers every folder's CMakeLists.txt uses.
#
#   qv_library(NAME SOURCES a.cpp ... [HEADERS a.h ...] [DEPS lib ...])
#                                                       static library of game or platform code;
#                                                       HEADERS names its header-only files
#   qv_executable(NAME SOURCES ... [DEPS ...])           program built with the game's flags
#   qv_tool(NAME SOURCES ... [DEPS ...])                 build-time generator (never sanitized)
#   qv_tool_library(NAME SOURCES ... [HEADERS ...] [DEPS ...])
#                                                       static library of tool code that several
#                                                       generators and tests share (never
#                                                       sanitized, as the tools that link it)
#   qv_test(NAME SOURCES ... [DEPS ...] [LABEL unit|integration|content] [ASSETS])
#   qv_bench(NAME SOURCES ... [DEPS ...])
#   qv_fuzz(NAME SOURCES ... [DEPS ...] [SECONDS n])      libFuzzer target, only with QV_FUZZ
#
# Include paths: every target sees src/ as its include root, so headers are included as
# "platform/display/Sprite.h" or "td/parser/ConfigParser.h".
#
# Layering: every library and program records its files and its declared DEPS; at the end of
# the configure step qv_write_layer_map() writes them to layer-map.txt in the build tree, and
# the layering test holds every #include under src/ to those declarations. A header belongs to
# the library of the .cpp beside it; a header without one is named under HEADERS.

set(QV_WARNINGS -Wall -Wextra)
if(QV_WERROR)
  list(APPEND QV_WARNINGS -Werror)
endif()
set(QV_SAN_FLAGS "")
if(QV_SANITIZE)
  set(QV_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

function(_qv_common target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_definitions(${target} PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_ASSET_DIR="${QV_ASSET_DIR}")
endfunction()

function(_qv_sanitize target)
  if(QV_SANITIZE)
    target_compile_options(${target} PRIVATE ${QV_SAN_FLAGS})
    target_link_options(${target} PRIVATE ${QV_SAN_FLAGS})
  endif()
  if(QV_FUZZ)
    # Libraries carry the fuzzing instrumentation in the fuzzing tree; whatever links them needs it too.
    target_link_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address)
  endif()
endfunction()

function(_qv_record_layer name kind files deps)
  set(absolute "")
  foreach(file ${files})
    get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND absolute "${path}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QV_LAYER_UNITS ${name})
  set_property(GLOBAL PROPERTY QV_LAYER_KIND_${name} ${kind})
  set_property(GLOBAL PROPERTY QV_LAYER_FILES_${name} ${absolute})
  set_property(GLOBAL PROPERTY QV_LAYER_DEPS_${name} ${deps})
endfunction()

# Writes every recorded library and program with its declared dependencies and its files.
function(qv_write_layer_map)
  get_property(units GLOBAL PROPERTY QV_LAYER_UNITS)
  set(text "# Written by the configure step: libraries, their declared DEPS and their files.\n")
  foreach(unit ${units})
    get_property(kind GLOBAL PROPERTY QV_LAYER_KIND_${unit})
    get_property(deps GLOBAL PROPERTY QV_LAYER_DEPS_${unit})
    get_property(files GLOBAL PROPERTY QV_LAYER_FILES_${unit})
    string(APPEND text "${kind} ${unit}\n")
    foreach(dep ${deps})
      string(APPEND text "dep ${dep}\n")
    endforeach()
    foreach(file ${files})
      string(APPEND text "file ${file}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/layer-map.txt" CONTENT "${text}" @ONLY)
endfunction()

function(qv_library name)
  cmake_parse_arguments(A "" "" "SOURCES;HEADERS;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES} ${A_HEADERS})
  _qv_record_layer(${name} library "${A_SOURCES};${A_HEADERS}" "${A_DEPS}")
  _qv_common(${name})
  _qv_sanitize(${name})
  if(QV_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address)
  endif()
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

function(qv_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _qv_record_layer(${name} program "${A_SOURCES}" "${A_DEPS}")
  _qv_common(${name})
  _qv_sanitize(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
endfunction()

function(qv_tool name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _qv_common(${name})
  if(QV_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tool-bin")
endfunction()

function(qv_tool_library name)
  cmake_parse_arguments(A "" "" "SOURCES;HEADERS;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES} ${A_HEADERS})
  _qv_record_layer(${name} library "${A_SOURCES};${A_HEADERS}" "${A_DEPS}")
  _qv_common(${name})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# One entry point for every test program (it sets the headless SDL drivers).
if(QV_TESTS)
  add_library(qv_test_main STATIC "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp")
  _qv_sanitize(qv_test_main)
  target_link_libraries(qv_test_main PUBLIC GTest::gtest)
endif()

function(qv_test name)
  if(NOT QV_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "ASSETS" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  add_executable(${name} ${A_SOURCES})
  _qv_common(${name})
  _qv_sanitize(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock qv_test_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/test-bin")
  if(A_ASSETS)
    add_dependencies(${name} qv_assets)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES LABELS ${A_LABEL}
      ENVIRONMENT "SDL_VIDEODRIVER=dummy")
endfunction()

function(qv_bench name)
  if(NOT QV_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _qv_common(${name})
  _qv_sanitize(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench-bin")
endfunction()

function(qv_fuzz name)
  if(NOT QV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "SECONDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _qv_common(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
  set_property(GLOBAL APPEND PROPERTY QV_FUZZ_TARGETS ${name})
endfunction()
