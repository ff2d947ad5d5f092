# Shared build settings for every target of the project.

add_library(lintrove_warnings INTERFACE)
target_compile_options(lintrove_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${LINTROVE_WERROR}>:-Werror>)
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
# A sanitized process runs several times slower, so every test's time limit is scaled.
if(LINTROVE_SANITIZE STREQUAL "address")
  set(LINTROVE_TEST_TIME_SCALE 3)
elseif(LINTROVE_SANITIZE STREQUAL "thread")
  set(LINTROVE_TEST_TIME_SCALE 6)
else()
  set(LINTROVE_TEST_TIME_SCALE 1)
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
  set_property(GLOBAL APPEND PROPERTY LINTROVE_LIBRARIES ${name})
  lintrove_unity(${name} ${LINTROVE_UNITY_LIBRARIES})
endfunction()

# The links each library declares, for tools/architecture_map.py (CMake's code model
# answers only the whole closure a library depends on): one line per library, its name
# and then what it links, written at every configure once every library is added.
function(lintrove_record_links)
  get_property(libraries GLOBAL PROPERTY LINTROVE_LIBRARIES)
  set(text "")
  foreach(library ${libraries})
    get_target_property(links ${library} LINK_LIBRARIES)
    list(JOIN links " " links)
    string(APPEND text "${library} ${links}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layering/declared_links.txt CONTENT "${text}" @ONLY)
endfunction()

# lintrove_unity(<target> <ON|OFF>): the target compiles from merged sources, six to a
# compile, as the tests do. Names private to a source file (anonymous namespace, static)
# must then differ between the files of the target. In a unity build a type in an
# anonymous namespace counts as declared in a header, which GCC warns about for every
# member of that type.
function(lintrove_unity name merged)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${merged} UNITY_BUILD_BATCH_SIZE 6)
  if(merged)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Parsing the Qt headers is a good part of every compile. With LINTROVE_PRECOMPILE_QT
# every library and test binary shares one of two precompiled headers, compiled once:
# one for the targets built without widgets (cmake/pch/QtCommon.h without its widgets
# part, so the stand-ins of those targets still stop every widgets include) and one for
# the rest. A precompiled header is used only where the Qt module macros it tested are
# defined alike, so each target of a group defines all of its group's.
function(lintrove_share_precompiled_qt)
  if(NOT LINTROVE_PRECOMPILE_QT)
    return()
  endif()
  set(core_modules QT_CORE_LIB QT_GUI_LIB QT_NETWORK_LIB)
  foreach(group core widgets)
    set(pch lintrove_qt_pch_${group})
    add_library(${pch} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
    target_link_libraries(${pch} PRIVATE Qt6::Core Qt6::Gui Qt6::Network lintrove_warnings)
    target_precompile_headers(${pch} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/QtCommon.h)
    target_compile_definitions(${pch} PRIVATE ${core_modules})
  endforeach()
  target_link_libraries(lintrove_qt_pch_widgets PRIVATE Qt6::Widgets)
  target_compile_definitions(lintrove_qt_pch_widgets PRIVATE QT_WIDGETS_LIB)
  get_property(without_widgets GLOBAL PROPERTY LINTROVE_WITHOUT_WIDGETS_TARGETS)
  get_property(libraries GLOBAL PROPERTY LINTROVE_LIBRARIES)
  get_property(tests GLOBAL PROPERTY LINTROVE_TESTS)
  foreach(target ${libraries} ${tests})
    if(target IN_LIST without_widgets)
      target_precompile_headers(${target} REUSE_FROM lintrove_qt_pch_core)
      target_compile_definitions(${target} PRIVATE ${core_modules})
    else()
      target_precompile_headers(${target} REUSE_FROM lintrove_qt_pch_widgets)
      target_compile_definitions(${target} PRIVATE ${core_modules} QT_WIDGETS_LIB)
    endif()
  endforeach()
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
  cmake_parse_arguments(ARG "" "TIMEOUT" "LINKS;EXCLUDE;ENVIRONMENT" ${ARGN})
  lintrove_folder_sources(sources EXCLUDE ${ARG_EXCLUDE})
  lintrove_test(${name} SOURCES ${sources} LINKS ${ARG_LINKS} ENVIRONMENT ${ARG_ENVIRONMENT} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# Test sources are large and mostly macro-generated: light optimisation compiles them in
# two thirds of the time, and the code under test keeps the project's own flags.
function(lintrove_test_compile_options name)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${name} PRIVATE -O1)
  endif()
endfunction()

# lintrove_test(<binary> SOURCES ... LINKS ... [ENVIRONMENT VAR=value] [TIMEOUT seconds])
# One GoogleTest binary per subsystem; each test case runs in its own process
# so that process-wide services and the sandbox start fresh. ENVIRONMENT adds one
# variable to the test processes' environment (the web engine's flags). TIMEOUT
# (120 s unless given, times LINTROVE_TEST_TIME_SCALE) bounds each test case.
function(lintrove_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINKS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${LINTROVE_TEST_TIME_SCALE}")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lintrove_testsupport ${ARG_LINKS} lintrove_warnings lintrove_sanitizer_defaults)
  set_property(GLOBAL APPEND PROPERTY LINTROVE_TESTS ${name})
  lintrove_test_compile_options(${name})
  lintrove_unity(${name} ${LINTROVE_UNITY_TESTS})
  # The discovery flattens the properties into one list, so a second variable cannot
  # join ENVIRONMENT's value; it goes in as the one entry of ENVIRONMENT_MODIFICATION.
  set(modification "")
  if(ARG_ENVIRONMENT)
    list(LENGTH ARG_ENVIRONMENT count)
    if(count GREATER 1)
      message(FATAL_ERROR "lintrove_test(${name}): ENVIRONMENT takes one VAR=value")
    endif()
    string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1=set:\\2" modification "${ARG_ENVIRONMENT}")
    set(modification ENVIRONMENT_MODIFICATION "${modification}")
  endif()
  # Listing the cases starts the whole binary: a sanitized one on a busy machine takes
  # longer than the default five seconds. Each case carries its binary's name as a label,
  # so `ctest -L <binary>` runs one binary's cases.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${modification} TIMEOUT ${ARG_TIMEOUT} LABELS ${name}
               FIXTURES_REQUIRED lintrove_default_home)
endfunction()

# Every test added so far in the calling folder runs inside the watch on the user's
# default home (tests/DefaultHomeUntouched.cmake): after the last of them the run fails
# if anything was written there. A folder that calls add_test calls this at its end;
# lintrove_test's cases carry it already.
function(lintrove_watch_the_default_home)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(FILTER tests EXCLUDE REGEX "^home\\.default_home_")
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED lintrove_default_home)
  endif()
endfunction()

# lintrove_loadable_module(<target> SOURCES ... LINKS ...)
# A part of the application that the start does not need, built as a module of its own
# in LINTROVE_MODULE_DIR (beside the executable) and loaded on first use through
# platform::LoadableModule, so that the libraries it links are loaded then and not at
# every start. It shares no code with the static libraries (their process-wide state
# would be a second copy): what it needs of them it is handed through an interface. It
# exports only what is marked Q_DECL_EXPORT.
function(lintrove_loadable_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} lintrove_warnings)
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${LINTROVE_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# lintrove_bench(<binary> SOURCES ... LINKS ...)
function(lintrove_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINKS} lintrove_warnings lintrove_sanitizer_defaults)
endfunction()

# The layering as a build error. A target built without widgets (the data layers and
# what they stand on) gets, ahead of everything else on its include path, a folder of
# stand-ins for every Qt Widgets header and every UI-kit header of our own, each an
# #error: including one is a compile error naming it, where an accidental include would
# otherwise only make a habit of linking the UI.
set(LINTROVE_WITHOUT_WIDGETS_DIR ${CMAKE_BINARY_DIR}/layering/without_widgets)
# Made afresh at every configure, so a header that moved out of the UI kit is no longer
# stood in for.
file(REMOVE_RECURSE ${LINTROVE_WITHOUT_WIDGETS_DIR})

function(lintrove_poison_header relative what)
  file(WRITE ${LINTROVE_WITHOUT_WIDGETS_DIR}/${relative}
    "#error \"${relative} is ${what}: this library is built without widgets (see docs/ARCHITECTURE.md, Six rules)\"\n")
endfunction()

function(lintrove_without_widgets target)
  get_property(done GLOBAL PROPERTY LINTROVE_QT_WIDGETS_POISONED)
  if(NOT done)
    get_target_property(qt_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${qt_dirs})
      if(dir MATCHES "/QtWidgets$" AND IS_DIRECTORY ${dir})
        file(GLOB headers RELATIVE ${dir} ${dir}/*)
        foreach(header ${headers})
          lintrove_poison_header(QtWidgets/${header} "a Qt Widgets header")
          if(NOT header STREQUAL "QtWidgets")
            lintrove_poison_header(${header} "a Qt Widgets header")
          endif()
        endforeach()
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY LINTROVE_QT_WIDGETS_POISONED TRUE)
  endif()
  target_include_directories(${target} BEFORE PRIVATE ${LINTROVE_WITHOUT_WIDGETS_DIR})
  set_property(GLOBAL APPEND PROPERTY LINTROVE_WITHOUT_WIDGETS_TARGETS ${target})
endfunction()

# lintrove_ui_headers(<file>...): the headers among the files (absolute paths under
# src/) belong to the UI kit; targets built without widgets cannot include them.
function(lintrove_ui_headers)
  foreach(file ${ARGN})
    if(file MATCHES "\\.h$")
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${file})
      lintrove_poison_header(${relative} "part of the UI kit")
    endif()
  endforeach()
endfunction()

# Every header compiles on its own: for each library, one generated source per header
# that includes only it, compiled with the library's flags (and, for a library built
# without widgets, its stand-ins). Not part of the default build: the target
# lintrove_header_check builds them all, and a test (label header_check) runs it.
# Most of each of these compiles is the Qt headers: with LINTROVE_PRECOMPILE_HEADER_CHECK,
# the headers of a library that reach <QWidget>, <QObject> or <QString> through the
# includes at their top compile with that Qt header precompiled, which changes nothing of
# what they see (cmake/header_check_groups.py).
function(lintrove_header_checks)
  get_property(libraries GLOBAL PROPERTY LINTROVE_LIBRARIES)
  get_property(without_widgets GLOBAL PROPERTY LINTROVE_WITHOUT_WIDGETS_TARGETS)
  add_custom_target(lintrove_header_check)
  set(listing "")
  foreach(library ${libraries})
    get_target_property(sources ${library} SOURCES)
    get_target_property(source_dir ${library} SOURCE_DIR)
    foreach(source ${sources})
      if(NOT source MATCHES "\\.h$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${source})
      string(APPEND listing "${library} ${relative}\n")
      set(tu ${CMAKE_BINARY_DIR}/header_check/${relative}.cpp)
      set(text "#include \"${relative}\"\n")
      if(EXISTS ${tu})
        file(READ ${tu} old)
      else()
        set(old "")
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${tu} "${text}")
      endif()
    endforeach()
  endforeach()
  set(listing_file ${CMAKE_BINARY_DIR}/header_check/headers.txt)
  set(groups_file ${CMAKE_BINARY_DIR}/header_check/groups.txt)
  file(CONFIGURE OUTPUT ${listing_file} CONTENT "${listing}" @ONLY)
  find_package(Python3 COMPONENTS Interpreter QUIET)
  set(grouping ${PROJECT_SOURCE_DIR}/cmake/header_check_groups.py)
  if(LINTROVE_PRECOMPILE_HEADER_CHECK AND NOT Python3_Interpreter_FOUND)
    message(WARNING "LINTROVE_PRECOMPILE_HEADER_CHECK needs Python 3: the header check compiles each header in full")
  endif()
  if(LINTROVE_PRECOMPILE_HEADER_CHECK AND Python3_Interpreter_FOUND)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${grouping}
        ${PROJECT_SOURCE_DIR}/src ${listing_file} ${groups_file}
      COMMAND_ERROR_IS_FATAL ANY)
    file(STRINGS ${groups_file} groups)
    # Before any header is checked, the grouping is made again from the headers as they
    # are now; when it differs, the check fails and the next build configures afresh.
    add_custom_target(lintrove_header_check_groups
      COMMAND ${Python3_EXECUTABLE} ${grouping} --verify
        ${PROJECT_SOURCE_DIR}/src ${listing_file} ${groups_file}
      VERBATIM)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${groups_file} ${grouping})
  else()
    file(REMOVE ${groups_file})
    string(REGEX REPLACE "([^ \n]+) ([^\n]+)\n" "\\1 - \\2;" groups "${listing}")
  endif()
  foreach(line ${groups})
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 library)
    list(GET fields 1 anchor)
    list(GET fields 2 relative)
    if(anchor STREQUAL "-")
      set(target ${library}_header_check)
    else()
      set(target ${library}_header_check_${anchor})
    endif()
    if(NOT TARGET ${target})
      add_library(${target} OBJECT EXCLUDE_FROM_ALL)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      target_link_libraries(${target} PRIVATE ${library} lintrove_warnings)
      target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
      if(library IN_LIST without_widgets)
        target_include_directories(${target} BEFORE PRIVATE ${LINTROVE_WITHOUT_WIDGETS_DIR})
      endif()
      if(NOT anchor STREQUAL "-")
        target_precompile_headers(${target} PRIVATE <${anchor}>)
      endif()
      if(TARGET lintrove_header_check_groups)
        add_dependencies(${target} lintrove_header_check_groups)
      endif()
      add_dependencies(lintrove_header_check ${target})
    endif()
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/header_check/${relative}.cpp)
  endforeach()
  add_test(NAME build.headers_compile_on_their_own
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target lintrove_header_check)
  # Alone: it builds with every core, and two builds must not share the build folder at once.
  # Labelled so that scripts/test can leave it out of a local run (minutes of compiling).
  set_tests_properties(build.headers_compile_on_their_own PROPERTIES
    TIMEOUT 1800 RUN_SERIAL TRUE LABELS header_check)
endfunction()
