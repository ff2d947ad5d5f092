#pragma once
// What the tips over a view say, for tests that check them.

#include "platform/ProgressHUD.h"

#include <QStringList>
#include <QWidget>

namespace testsupport {

// Every text the HUDs over `host` show now.
inline QStringList hudTexts(QWidget *host)
{
    QStringList texts;
    for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(host))
        texts << hud->labelText() << hud->detailsLabelText();
    texts.removeAll(QString());
    return texts;
}

} // namespace testsupport
