# moc follows every #include of a header, Qt's own headers included, only to expand
# macros: with the include paths it takes about 0.8 s a header, without them 0.02 s,
# and what it writes is the same (no header of ours defines a macro moc must expand).
# Automoc therefore runs moc through a small wrapper that drops the include paths.
# This saves several minutes of processor time in a cold build.

get_target_property(LINTROVE_REAL_MOC Qt6::moc IMPORTED_LOCATION)
set(LINTROVE_MOC_WRAPPER ${CMAKE_BINARY_DIR}/moc-without-includes)
file(CONFIGURE OUTPUT ${LINTROVE_MOC_WRAPPER} @ONLY CONTENT [=[#!/bin/sh
# moc without the include paths automoc passes (cmake/MocWithoutIncludes.cmake).
for arg do
  shift
  case $arg in
    -I*) ;;
    *) set -- "$@" "$arg" ;;
  esac
done
exec '@LINTROVE_REAL_MOC@' "$@"
]=])
file(CHMOD ${LINTROVE_MOC_WRAPPER} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Every automoc target below `dir` runs moc through the wrapper.
function(lintrove_moc_without_includes dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${LINTROVE_MOC_WRAPPER})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    lintrove_moc_without_includes(${subdir})
  endforeach()
endfunction()
