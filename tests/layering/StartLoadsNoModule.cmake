# Fails when the executable names among the libraries it starts with one that a module
# loads on first use (the web engine, Qt Multimedia), or one that is opened when first
# called (platform/SystemLibrary.h: the transfer server's HTTP and announcement
# libraries, its archives', the character-set detector): linked again by a library, it
# would be loaded, and its symbols resolved, at every start.
execute_process(COMMAND ${READELF} -d ${EXECUTABLE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the libraries of ${EXECUTABLE}")
endif()
string(REGEX MATCHALL
  "\\[lib(Qt6WebEngine[A-Za-z]*|Qt6WebChannel|Qt6Multimedia[A-Za-z]*|microhttpd|avahi-[a-z]+|minizip|uchardet)\\.so[^]]*\\]"
  loaded "${dynamic}")
if(loaded)
  message(FATAL_ERROR "${EXECUTABLE} loads at start what is loaded on first use: ${loaded}")
endif()
message(STATUS "${EXECUTABLE} starts without the libraries loaded on first use")
