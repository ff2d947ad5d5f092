#include "foundation/values/ValuesLog.h"

Q_LOGGING_CATEGORY(lcValues, "lintrove.foundation.values")
