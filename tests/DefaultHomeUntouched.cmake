# The default home, where a program that chooses no sandbox root of its own writes
# (platform::Sandbox::defaultRoot: $LINTROVE_HOME, else "Lintrove" under the data home),
# is the user's: a test run must leave it as it found it. So must it leave the web
# engine's default folders in the user's data and cache homes.
#   cmake -DNOTES=<folder> -DRUN=<run> -DSTEP=before -P DefaultHomeUntouched.cmake   notes what is there
#   cmake -DNOTES=<folder> -DRUN=<run> -DSTEP=after -P DefaultHomeUntouched.cmake    fails on any change
# Every entry is noted with its size and modification time; a home that does not exist
# is noted as nothing. Each run keeps its note in a file of its own, which "after" removes.

if("${NOTES}" STREQUAL "" OR NOT RUN MATCHES "^[0-9A-Za-z_.-]+$")
  message(FATAL_ERROR "NOTES is the notes' folder and RUN names the run, not \"${NOTES}\" and \"${RUN}\"")
endif()
set(STATE "${NOTES}/run-${RUN}.txt")

if(NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
  set(data_home "$ENV{XDG_DATA_HOME}")
else()
  set(data_home "$ENV{HOME}/.local/share")
endif()
if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(cache_home "$ENV{HOME}/.cache")
endif()
if(NOT "$ENV{LINTROVE_HOME}" STREQUAL "")
  set(home "$ENV{LINTROVE_HOME}")
else()
  set(home "${data_home}/Lintrove")
endif()
# The web engine's own folders for a program named Lintrove, which its profiles use unless
# told otherwise, whatever the sandbox root: watched even when the run's default home lies
# elsewhere.
set(watched "${home}" "${data_home}/Lintrove/QtWebEngine" "${cache_home}/Lintrove/QtWebEngine")
list(REMOVE_DUPLICATES watched)

set(entries "")
foreach(root ${watched})
  if(NOT EXISTS "${root}")
    continue()
  endif()
  file(GLOB_RECURSE paths LIST_DIRECTORIES true "${root}/*")
  list(PREPEND paths "${root}")
  foreach(path ${paths})
    if(IS_DIRECTORY "${path}")
      set(size "folder")
    else()
      file(SIZE "${path}" size)
    endif()
    file(TIMESTAMP "${path}" modified "%s.%f")
    list(APPEND entries "${path} ${size} ${modified}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES entries)
list(SORT entries)

if(STEP STREQUAL "before")
  file(WRITE "${STATE}" "${entries}")
elseif(STEP STREQUAL "after")
  if(NOT EXISTS "${STATE}")
    message(FATAL_ERROR "No note of the default home for run ${RUN}: its first step did not run")
  endif()
  file(READ "${STATE}" before)
  file(REMOVE "${STATE}")
  set(changed ${entries})
  set(gone ${before})
  if(before AND changed)
    list(REMOVE_ITEM changed ${before})
  endif()
  if(entries AND gone)
    list(REMOVE_ITEM gone ${entries})
  endif()
  if(changed OR gone)
    list(JOIN changed "\n  " changed)
    list(JOIN gone "\n  " gone)
    message(FATAL_ERROR "The test run wrote under the default home ${home} or the web engine's default folders, "
      "which belong to the user: a program of the run chose no sandbox root of its own.\nNew or changed:\n  ${changed}\nGone:\n  ${gone}")
  endif()
else()
  message(FATAL_ERROR "STEP is before or after, not \"${STEP}\"")
endif()
