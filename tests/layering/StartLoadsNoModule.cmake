# Fails when the executable names among the libraries it starts with one that a module
# loads on first use (the web engine, Qt Multimedia): linked again by a library, it
# would be loaded, and its symbols resolved, at every start.
execute_process(COMMAND ${READELF} -d ${EXECUTABLE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the libraries of ${EXECUTABLE}")
endif()
string(REGEX MATCHALL "\\[libQt6(WebEngine[A-Za-z]*|WebChannel|Multimedia[A-Za-z]*)\\.so[^]]*\\]" loaded "${dynamic}")
if(loaded)
  message(FATAL_ERROR "${EXECUTABLE} loads at start what its modules load on first use: ${loaded}")
endif()
message(STATUS "${EXECUTABLE} starts without the web engine and Qt Multimedia")
