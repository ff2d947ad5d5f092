// Console lines as the sources write them.

#include "SourceScan.h"

#include <gtest/gtest.h>

// The logger writes the function and level itself; a message that carries them too shows
// them twice.
TEST(LogLines, NoMessageRepeatsTheFunctionAndLevelPrefix)
{
    static const QRegularExpression repeated(QStringLiteral(R"(Log::(info|error)\(\s*QStringLiteral\("[^"]*\[(INFO|ERROR)\])"));
    for (const sourcescan::Asked &found : sourcescan::matches(repeated))
        ADD_FAILURE() << qPrintable(found.where()) << ": " << qPrintable(found.what);
}
