#pragma once
// What the wallet's window tests share: the fixture user signed in as a login does,
// and the rows of the Mine pages found by what they open.

#include "AppWindowTestSupport.h"

#include "account/AccountService.h"
#include "account/screens/MineMainViewController.h"
#include "account/screens/MineViewController.h"

#include <utility>

struct WalletWindowTest : AppWindowTest {
    // Each test starts the application itself, in the form it needs.
    void SetUp() override {}

    // Signed in with the balance known.
    void signIn()
    {
        AppWindowTest::signIn();
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccountMoney() != nullptr; }));
    }
    // The phone Mine row that opens `viewClassName`; (-1, -1) when there is none.
    static std::pair<int, int> phoneRow(MineViewController *mine, const QString &viewClassName)
    {
        for (int s = 0; s < mine->arrayData().size(); ++s) {
            for (int r = 0; r < mine->arrayData().at(s).size(); ++r) {
                if (mine->arrayData().at(s).at(r).viewClassName == viewClassName)
                    return {s, r};
            }
        }
        return {-1, -1};
    }
    // The tablet Mine menu row titled `name`; -1 when there is none.
    static int tabletRow(MineMainViewController *mine, const QString &name)
    {
        for (int r = 0; r < mine->leftDictData().size(); ++r) {
            if (mine->leftDictData().at(r).name == name)
                return r;
        }
        return -1;
    }
};
