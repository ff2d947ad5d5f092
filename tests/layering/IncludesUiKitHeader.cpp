// Must not compile with a data layer's flags (see CMakeLists.txt).
#include "platform/View.h"
