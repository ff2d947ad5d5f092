# Shared build settings for every target of the project.

add_library(lintrove_warnings INTERFACE)
target_compile_options(lintrove_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(lintrove_warnings INTERFACE
  QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)

# Sanitizers apply to every target, so that inline code and templates are instrumented
# wherever they are instantiated. Qt and the other system libraries are not instrumented:
# their internals are covered by the suppression files in tools/sanitizers, which every
# executable names in its built-in sanitizer options (lintrove_sanitizer_defaults).
add_library(lintrove_sanitizer_defaults INTERFACE)
if(LINTROVE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(LINTROVE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT LINTROVE_SANITIZE STREQUAL "")
  message(FATAL_ERROR "LINTROVE_SANITIZE is \"address\", \"thread\" or empty, not \"${LINTROVE_SANITIZE}\"")
endif()
if(NOT LINTROVE_SANITIZE STREQUAL "")
  target_sources(lintrove_sanitizer_defaults INTERFACE ${PROJECT_SOURCE_DIR}/tools/sanitizers/SanitizerDefaults.cpp)
  target_compile_definitions(lintrove_sanitizer_defaults INTERFACE
    LINTROVE_SANITIZER_DIR="${PROJECT_SOURCE_DIR}/tools/sanitizers")
endif()

# lintrove_library(NAME <target> SOURCES ... LINKS ...)
# One static library per subsystem folder; links only what it builds on.
function(lintrove_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE lintrove_warnings)
endfunction()

# lintrove_folder_sources(<out-var> [EXCLUDE <sub-folder>...])
# Every .cpp/.h under the calling folder, leaving out the named sub-folders (relative
# paths, e.g. "settings"): sub-folders that are libraries or test binaries of their own.
function(lintrove_folder_sources out)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# lintrove_folder_library(<target> LINKS ... [EXCLUDE <sub-folder>...])
# A subsystem library made of every source file under the calling folder, except
# those of the EXCLUDE sub-folders.
function(lintrove_folder_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  lintrove_folder_sources(sources EXCLUDE ${ARG_EXCLUDE})
  lintrove_library(${name} SOURCES ${sources} LINKS ${ARG_LINKS})
endfunction()

# lintrove_folder_test(<binary> LINKS ... [EXCLUDE <sub-folder>...])
# A subsystem's test binary made of every source file under the calling folder,
# except those of the EXCLUDE sub-folders.
function(lintrove_folder_test name)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  lintrove_folder_sources(sources EXCLUDE ${ARG_EXCLUDE})
  lintrove_test(${name} SOURCES ${sources} LINKS ${ARG_LINKS})
endfunction()

# lintrove_test(<binary> SOURCES ... LINKS ...)
# One GoogleTest binary per subsystem; each test case runs in its own process
# so that process-wide services and the sandbox start fresh.
function(lintrove_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lintrove_testsupport ${ARG_LINKS} lintrove_warnings lintrove_sanitizer_defaults)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# lintrove_bench(<binary> SOURCES ... LINKS ...)
function(lintrove_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINKS} lintrove_warnings lintrove_sanitizer_defaults)
endfunction()
