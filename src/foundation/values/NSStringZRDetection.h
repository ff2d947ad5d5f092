#pragma once
// Whole-text checks of user input: e-mail address, mainland mobile number and the
// 18-character resident identity number.

#include <QString>

namespace NSStringZRDetection {

bool isValidateEmail(const QString &text);
bool isValidateMobile(const QString &text);
// Pattern of region, birth date (leap days included) and tail, then the ISO 7064
// MOD 11-2 check character; a lower-case "x" counts as "X".
bool isValidateIdentityCard(const QString &text);

} // namespace NSStringZRDetection
