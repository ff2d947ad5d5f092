// Must not compile with the shell's widget-free part's flags (see CMakeLists.txt).
#include "shell/AppService.h"
