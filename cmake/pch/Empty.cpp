// The source the shared precompiled Qt headers are built with (cmake/Lintrove.cmake).
