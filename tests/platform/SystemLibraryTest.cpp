/*
 * Looks up functions in shared libraries by name and version, once directly through resolve() and
 * once through the macro that defines a callable wrapper. A lookup that fails gives null, and the
 * wrapper turns that into its fallback value.
 */
#include "platform/SystemLibrary.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// Called through the macro: the library opens, but has no such function.
LINTROVE_CALL_ON_FIRST_USE("z", 1, int, lintrove_system_library_test_missing, (int value), (value), -7)

namespace {

using platform::SystemLibrary::resolve;

} // namespace

TEST(SystemLibrary, FindsTheFunctionOfALibraryOpenedOnFirstCall)
{
    using Version = const char *(*)();
    // The pointer carries no signature of its own, so the cast has to match the function's C
    // declaration.
    const auto version = reinterpret_cast<Version>(resolve("z", 1, "zlibVersion"));
    ASSERT_NE(version, nullptr);
    // Compares two characters, which lets any 1.x release pass.
    EXPECT_EQ(std::strncmp(version(), "1.", 2), 0) << version();
    // The same library again: the same function.
    EXPECT_EQ(reinterpret_cast<Version>(resolve("z", 1, "zlibVersion")), version);
}

TEST(SystemLibrary, NothingForALibraryOrFunctionThatIsNotThere)
{
    const struct {
        const char *library;
        int version;
        const char *symbol;
    } rows[] = {
        {"lintrove-no-such-library", 1, "anything"},
        {"lintrove-no-such-library", 1, "anything"}, // not opened, and not tried again
        {"z", 1, "lintrove_no_such_function"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(resolve(row.library, row.version, row.symbol), nullptr) << row.library << " " << row.symbol;
}

TEST(SystemLibrary, ACallThatCannotReachTheLibraryAnswersTheFallback)
{
    // The fallback is the macro's last argument. The second call, with another value, shows that a
    // failed lookup keeps giving the same answer.
    EXPECT_EQ(lintrove_system_library_test_missing(3), -7);
    EXPECT_EQ(lintrove_system_library_test_missing(4), -7);
}
