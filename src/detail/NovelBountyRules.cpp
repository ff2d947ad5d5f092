#include "detail/NovelBountyRules.h"

#include "library/phone/StoreFrontStyle.h"
#include "platform/AlertView.h"

#include <QPointer>

using StoreFrontStyle::localString;

namespace NovelBountyRules {

QString confirmationTitle()
{
    return localString("打赏确认");
}

QString confirmationMessage(const QString &amountText)
{
    return localString("确定打赏%1吗？").arg(amountText);
}

void sendConfirmed(qint64 amount, const QString &amountText, QObject *guard, std::function<void()> send)
{
    if (!needsConfirmation(amount))
        return send();
    platform::AlertView *alert = platform::AlertView::alert(confirmationTitle(), confirmationMessage(amountText),
                                                            localString("取消"), {localString("确定")});
    QPointer<QObject> alive(guard);
    alert->setHandler([alive, send = std::move(send)](platform::AlertView *shown, int index) {
        if (alive && index != shown->cancelButtonIndex())
            send();
    });
    alert->show();
}

} // namespace NovelBountyRules
