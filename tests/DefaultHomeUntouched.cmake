# The default home, where a program that chooses no sandbox root of its own writes
# (platform::Sandbox::defaultRoot: $LINTROVE_HOME, else "Lintrove" under the data home),
# is the user's: a test run must leave it as it found it.
#   cmake -DNOTES=<folder> -DRUN=<run> -DSTEP=before -P DefaultHomeUntouched.cmake   notes what is there
#   cmake -DNOTES=<folder> -DRUN=<run> -DSTEP=after -P DefaultHomeUntouched.cmake    fails on any change
# Every entry is noted with its size and modification time; a home that does not exist
# is noted as nothing. Each run keeps its note in a file of its own, which "after" removes.

if("${NOTES}" STREQUAL "" OR NOT RUN MATCHES "^[0-9A-Za-z_.-]+$")
  message(FATAL_ERROR "NOTES is the notes' folder and RUN names the run, not \"${NOTES}\" and \"${RUN}\"")
endif()
set(STATE "${NOTES}/run-${RUN}.txt")

if(NOT "$ENV{LINTROVE_HOME}" STREQUAL "")
  set(home "$ENV{LINTROVE_HOME}")
elseif(NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
  set(home "$ENV{XDG_DATA_HOME}/Lintrove")
else()
  set(home "$ENV{HOME}/.local/share/Lintrove")
endif()

set(entries "")
if(EXISTS "${home}")
  file(GLOB_RECURSE paths LIST_DIRECTORIES true "${home}/*")
  list(PREPEND paths "${home}")
  foreach(path ${paths})
    if(IS_DIRECTORY "${path}")
      set(size "folder")
    else()
      file(SIZE "${path}" size)
    endif()
    file(TIMESTAMP "${path}" modified "%s.%f")
    list(APPEND entries "${path} ${size} ${modified}")
  endforeach()
endif()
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
    message(FATAL_ERROR "The test run wrote under the default home ${home}, which belongs to the user: "
      "a program of the run chose no sandbox root of its own.\nNew or changed:\n  ${changed}\nGone:\n  ${gone}")
  endif()
else()
  message(FATAL_ERROR "STEP is before or after, not \"${STEP}\"")
endif()
