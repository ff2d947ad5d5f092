#include "shell/TabView.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "shell/LocaleService.h"

namespace {
const char *const kTabViewNames[] = {"shelf", "lib", "comment", "mine"};
} // namespace

QString TabView::normalImageName(int index)
{
    return QStringLiteral("tabbar_%1_gray.png").arg(QLatin1String(kTabViewNames[index]));
}

QString TabView::selectedImageName(int index)
{
    return QStringLiteral("tabbar_%1_white.png").arg(QLatin1String(kTabViewNames[index]));
}

TabView::TabView(const QRectF &frame, QWidget *parent) : platform::View(frame, parent)
{
    m_buttonViewWidth = platform::Device::isTablet() ? kTabletButtonsWidth : frame.width();
    m_bg = new platform::View(QRectF(0, 0, frame.width(), kHeight), this);
    m_bg->setBackgroundColor(QColor(0, 0, 0, qRound(0.8 * 255)));
    m_buttonsView = new platform::View(QRectF(0, 0, m_buttonViewWidth, kHeight), this);
    m_buttonsView->setBackgroundColor(Qt::transparent);
    for (int i = 0; i < 4; ++i) {
        auto *button = new platform::Button(m_buttonsView);
        button->setTag(i + 1);
        button->setBackgroundColor(Qt::transparent);
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { tap(sender->tag()); });
        m_buttons[i] = button;
    }
    setBtnImages();
    platform::NotificationCenter::defaultCenter().observe(this, QStringLiteral("changeLanguage"),
                                                          [this](const platform::Notification &) { setBtnImages(); });
    relayoutAllViews();
}

TabView::~TabView() = default;

void TabView::setBtnImages()
{
    const LocaleService &locale = LocaleService::sharedInstance();
    for (int i = 0; i < 4; ++i) {
        const QImage normal = platform::imageNamed(locale.imageLocalString(normalImageName(i)));
        const QImage white = platform::imageNamed(locale.imageLocalString(selectedImageName(i)));
        m_buttons[i]->setImage(normal, platform::Button::State::Normal);
        m_buttons[i]->setImage(white, platform::Button::State::Highlighted);
        m_buttons[i]->setImage(white, platform::Button::State::Selected);
    }
}

void TabView::resetBtnHighlighted()
{
    for (platform::Button *button : m_buttons) {
        button->setSelected(false);
        button->setBackgroundColor(Qt::transparent);
    }
}

void TabView::setSelect(qint64 index)
{
    if (index < 0 || index > 3) {
        resetBtnHighlighted();
        m_selected = kNone;
        return;
    }
    if (index == m_selected)
        return;
    resetBtnHighlighted();
    m_selected = index;
    platform::Button *button = m_buttons[index];
    button->setSelected(true);
    button->setBackgroundColor(selectedColor());
}

void TabView::tap(int tag)
{
    if (tag == 0 || tag == m_selected + 1)
        return;
    if (tag >= 1 && tag <= 4)
        setSelect(tag - 1);
    if (m_delegate)
        m_delegate->tabViewSelected(this, m_selected);
}

void TabView::layoutSubviews()
{
    relayoutAllViews();
}

void TabView::relayoutAllViews()
{
    const QRectF box = bounds();
    if (!platform::Device::isTablet())
        m_buttonViewWidth = box.width();
    m_bg->setFrame(box);
    m_buttonsView->setFrame(
        QRectF((box.width() - m_buttonViewWidth) / 2, (box.height() - kHeight) / 2, m_buttonViewWidth, kHeight));
    const qreal width = m_buttonViewWidth / 4;
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setFrame(QRectF(i * width, 0, width, kHeight));
}
