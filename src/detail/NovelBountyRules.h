#pragma once
// What both bounty dialogs hold to: a tip of kConfirmFrom coupons or more is asked about
// once more before it is sent.

#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

namespace NovelBountyRules {

inline constexpr qint64 kConfirmFrom = 10000;

inline bool needsConfirmation(qint64 amount)
{
    return amount >= kConfirmFrom;
}

// Sends at once below kConfirmFrom; else shows the question and sends on "确定", while
// `guard` still exists.
void sendConfirmed(qint64 amount, const QString &amountText, QObject *guard, std::function<void()> send);

// The question's texts, localised.
QString confirmationTitle();
QString confirmationMessage(const QString &amountText);

} // namespace NovelBountyRules
