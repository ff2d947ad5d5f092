#include "detail/phone/NovelDetailActionDialog.h"

#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <chrono>
#include <cmath>

namespace {

const QColor kDisabledColor(130, 130, 130);

platform::Button *makeButton(const QColor &colour)
{
    auto *button = new platform::Button;
    button->setTitleFont(AppFont::hyQiHei(15));
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(colour);
    button->setProperty("enabledColor", colour);
    button->layer()->setCornerRadius(4);
    button->layer()->setMasksToBounds(true);
    return button;
}

} // namespace

NovelDetailActionDialog::NovelDetailActionDialog(std::shared_ptr<NovelDetailViewModel> viewModel, bool withSureButton,
                                                 QObject *parent)
    : platform::ViewController(parent), m_viewModel(std::move(viewModel)), m_withSureButton(withSureButton)
{
}

NovelDetailActionDialog::~NovelDetailActionDialog()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

void NovelDetailActionDialog::viewDidLoad()
{
    platform::View *root = view();
    m_dimView = new platform::View;
    m_dimView->setBackgroundColor(QColor(0, 0, 0, 120));
    m_mainView = new platform::View;
    m_mainView->setBackgroundColor(Palette::popupCard);
    m_mainView->layer()->setCornerRadius(8);
    m_mainView->layer()->setMasksToBounds(true);
    m_titleLabel = new platform::Label;
    m_titleLabel->setFont(AppFont::hyQiHei(16));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_mainView->addSubview(m_titleLabel);
    m_closeBtn = makeButton(Palette::popupCancel);
    connect(m_closeBtn, &platform::Button::touchUpInside, this, [this] { tapCloseBtn(); });
    m_mainView->addSubview(m_closeBtn);
    if (m_withSureButton) {
        m_sureBtn = makeButton(Palette::actionOrange);
        connect(m_sureBtn, &platform::Button::touchUpInside, this, [this] { tapSureBtn(); });
        m_mainView->addSubview(m_sureBtn);
    }
    root->addSubview(m_dimView);
    root->addSubview(m_mainView);
    // The root view may already have the layer's size: no resize would lay it out.
    root->setNeedsLayout();
}

qreal NovelDetailActionDialog::cellWidth() const
{
    return isViewLoaded() ? std::floor(const_cast<NovelDetailActionDialog *>(this)->view()->bounds().width() * kWidthShare)
                          : 0;
}

void NovelDetailActionDialog::viewDidLayoutSubviews()
{
    if (!m_mainView)
        return;
    const QRectF bounds = view()->bounds();
    m_dimView->setFrame(bounds);
    const qreal width = cellWidth();
    m_titleLabel->setFrame(QRectF(10, 0, width - 20, kTitleHeight));
    const qreal contentHeight = layoutContent(width, kTitleHeight);
    const qreal buttonsTop = kTitleHeight + contentHeight + 10;
    const qreal gap = 12;
    if (m_sureBtn) {
        const qreal buttonWidth = (width - 3 * gap) / 2;
        m_closeBtn->setFrame(QRectF(gap, buttonsTop, buttonWidth, kButtonRowHeight - 10));
        m_sureBtn->setFrame(QRectF(2 * gap + buttonWidth, buttonsTop, buttonWidth, kButtonRowHeight - 10));
    } else {
        m_closeBtn->setFrame(QRectF(gap, buttonsTop, width - 2 * gap, kButtonRowHeight - 10));
    }
    const qreal height = buttonsTop + kButtonRowHeight;
    m_mainView->setFrame(QRectF(std::round((bounds.width() - width) / 2),
                                std::round((bounds.height() - height) / 2) + m_hOffset, width, height));
}

void NovelDetailActionDialog::setButtonTitles(const QString &sure, const QString &close)
{
    if (m_sureBtn)
        m_sureBtn->setTitle(localText(sure));
    m_closeBtn->setTitle(localText(close));
}

void NovelDetailActionDialog::tapCloseBtn()
{
    m_closePending = false;
    m_viewModel->closeActionWindow();
}

void NovelDetailActionDialog::closeSelf()
{
    m_closePending = false;
    // Only the dialog the page shows may close the page's action layer.
    if (parentViewController())
        m_viewModel->closeActionWindow();
}

void NovelDetailActionDialog::closeSelfLater()
{
    using namespace std::chrono_literals;
    m_closePending = true;
    QPointer<NovelDetailActionDialog> self(this);
    platform::MainClock::after(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(kCloseDelaySeconds)),
        [self] {
            if (self && self->m_closePending)
                self->closeSelf();
        },
        this);
}

void NovelDetailActionDialog::setSureEnabled(bool enabled)
{
    if (!m_sureBtn)
        return;
    m_sureBtn->setEnabled(enabled);
    m_sureBtn->setBackgroundColor(enabled ? m_sureBtn->property("enabledColor").value<QColor>() : kDisabledColor);
}

void NovelDetailActionDialog::setHOffset(qreal offset)
{
    if (m_hOffset == offset)
        return;
    m_hOffset = offset;
    viewDidLayoutSubviews();
}
