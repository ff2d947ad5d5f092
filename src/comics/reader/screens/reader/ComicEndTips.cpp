#include "comics/reader/screens/reader/ComicEndTips.h"

#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "foundation/screens/HudTips.h"
#include "reader/engine/AutoFlipEngine.h"
#include "shell/LocaleService.h"

namespace ComicEndTips {

void show(platform::ViewController *host, ComicsReaderViewModel &model, bool forward)
{
    const LocaleService &locale = LocaleService::sharedInstance();
    if (!forward) {
        UIViewControllerHudTips::hud_showNormalTips(host, locale.localString(QStringLiteral("前面没有了")));
        return;
    }
    if (model.autoFlipEngine().isWorking()) {
        UIViewControllerHudTips::hud_showNormalTips(host,
                                                    locale.localString(QStringLiteral("后面没有内容了，退出自动阅读")));
        model.exitAutoFlip();
        return;
    }
    UIViewControllerHudTips::hud_showNormalTips(host, locale.localString(QStringLiteral("后面没有了")));
}

} // namespace ComicEndTips
