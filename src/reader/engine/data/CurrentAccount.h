#pragma once
// The signed-in account as the reader's rows record it.

#include <QtGlobal>

namespace ReaderAccount {

// The signed-in account's id; 0 while signed out.
qint64 currentAccountId();
bool isSignedIn();

} // namespace ReaderAccount
