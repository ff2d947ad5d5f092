// Must not compile with a data layer's flags (see CMakeLists.txt).
#include <QtWidgets/QWidget>
