#pragma once
// The hooks the composition root installs at start (app::installHooks), for a test binary
// that makes the services without the application: the binary names the installers of
// the services it links, and they run before its first test.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace testsupport {

class InstalledHooks : public testing::Environment {
public:
    explicit InstalledHooks(std::initializer_list<void (*)()> installers) : m_installers(installers) {}
    void SetUp() override
    {
        for (void (*install)() : m_installers)
            install();
    }

private:
    std::vector<void (*)()> m_installers;
};

inline testing::Environment *installHooksAtStart(std::initializer_list<void (*)()> installers)
{
    return testing::AddGlobalTestEnvironment(new InstalledHooks(installers));
}

} // namespace testsupport
