/*
 * Asks AccountService for the current account on each call, keeping no copy here.
 */
#include "reader/engine/data/CurrentAccount.h"

#include "account/Account.h"
#include "account/AccountService.h"

namespace ReaderAccount {

qint64 currentAccountId()
{
    // Holding the shared pointer keeps the account alive while its id is read.
    const std::shared_ptr<Account> account = AccountService::currentAccount();
    return account ? account->accountId : 0;
}

bool isSignedIn()
{
    return AccountService::currentAccount() != nullptr;
}

} // namespace ReaderAccount
