#include "detail/tablet/NovelDetailPopupDialog.h"

#include "detail/tablet/NovelDetailActionViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

NovelDetailPopupDialog::NovelDetailPopupDialog(QSizeF size, QObject *parent) : TabletPopupCard(parent, size)
{
}

NovelDetailPopupDialog::~NovelDetailPopupDialog()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

void NovelDetailPopupDialog::viewDidLoad()
{
    TabletPopupCard::viewDidLoad();
    m_titleLabel = addTitleLabel();
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_actionViewModel = std::make_unique<NovelDetailActionViewModel>(m_novelId);
    view()->setNeedsLayout();
}

void NovelDetailPopupDialog::viewDidLayoutSubviews()
{
    TabletPopupCard::viewDidLayoutSubviews();
    if (!m_titleLabel)
        return;
    const QSizeF size = view()->bounds().size();
    m_titleLabel->setFrame(TabletPopupMetrics::titleFrame(size.width()));
    layoutDialog(size);
}

platform::Button *NovelDetailPopupDialog::makeButton(const QString &title, int tag, const QColor &colour)
{
    platform::Button *button = addButton(localText(title), tag, colour);
    button->setProperty("enabledColor", colour);
    button->layer()->setMasksToBounds(true);
    return button;
}

void NovelDetailPopupDialog::showFailure(const QString &text)
{
    if (!text.isEmpty())
        UIViewControllerHudTips::hud_showTips(this, text, 1.5);
}

void NovelDetailPopupDialog::setButtonEnabled(platform::Button *button, bool enabled)
{
    button->setEnabled(enabled);
    button->setBackgroundColor(enabled ? button->property("enabledColor").value<QColor>() : Palette::popupButtonIdle);
}
