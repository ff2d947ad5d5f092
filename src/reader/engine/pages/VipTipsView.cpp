/*
 * Builds and lays out the panel that offers a VIP chapter, or all VIP chapters, for purchase. The
 * setters write the price, balance and total into labels, and the auto-subscribe choice lives only
 * in the selected state of the toggle button. A tap on either buy button ends in tapPay, which
 * reads that state and hands it to the m_whenBuy callback; the panel places no order itself.
 */
#include "reader/engine/pages/VipTipsView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

QImage toggleImage(bool on)
{
    QImage image(22, 22, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the area around the box would
    // show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::orange, 1.5));
    painter.setBrush(on ? Palette::orange : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(2, 2, 18, 18), 3, 3);
    if (on) {
        painter.setPen(QPen(Qt::white, 2));
        painter.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(9.5, 14.5), QPointF(16, 7.5)}));
    }
    return image;
}

// The tag does double duty: it picks the colour here, and tapPay later reads it to tell which
// purchase was asked for.
platform::Button *buyButton(QWidget *parent, const QString &title, int tag)
{
    auto *button = new platform::Button(parent);
    button->setTitle(localText(title));
    button->setTitleColor(Qt::white);
    button->setTitleFont(AppFont::hyQiHei(16));
    button->setBackgroundColor(tag == VipTipsView::kBuyAllTag ? QColor(255, 140, 0) : Palette::orange);
    button->layer()->setCornerRadius(6);
    button->layer()->setMasksToBounds(true);
    button->setTag(tag);
    return button;
}

} // namespace

VipTipsView *VipTipsView::instance()
{
    return new VipTipsView();
}

VipTipsView::VipTipsView(QWidget *parent) : View(parent)
{
    setBackgroundColor(QColor(255, 255, 255, 235));
    const auto label = [this](const QString &text, qreal size) {
        auto *created = new platform::Label(this);
        created->setFont(AppFont::hyQiHei(size));
        created->setTextAlignment(Qt::AlignCenter);
        created->setNumberOfLines(0);
        created->setText(text);
        return created;
    };
    m_vipsLabel = label(localText(QStringLiteral("本章为VIP章节，购买后可立即阅读")), 16);
    m_unlockHourLabel = label(QString(), 13);
    m_priceLabel = label(QString(), 15);
    m_moneyLabel = label(QString(), 15);
    m_totalPriceLabel = label(QString(), 15);
    m_autobuyLabel = label(localText(QStringLiteral("开通自动订阅")), 14);
    m_autobuyLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_autobuyBtn = new platform::Button(this);
    m_autobuyBtn->setImage(toggleImage(false), platform::Button::State::Normal);
    m_autobuyBtn->setImage(toggleImage(true), platform::Button::State::Selected);
    connect(m_autobuyBtn, &platform::Button::touchUpInside, this, [this] { tapAutobuy(); });
    m_buyAllBtn = buyButton(this, QStringLiteral("订阅全部"), kBuyAllTag);
    m_buyCurrentBtn = buyButton(this, QStringLiteral("订阅本章"), kBuyCurrentTag);
    // Both buttons share one handler, so the sender has to be passed on for its tag.
    for (platform::Button *button : {m_buyAllBtn, m_buyCurrentBtn})
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { tapPay(sender); });
    // Auto-subscribe starts switched on, so a buyer who never touches the toggle reports true to
    // the callback.
    m_autobuyBtn->setSelected(true);
}

// Colours only the first run of digits, since match() stops at the first hit. In "余额：120火劵" the
// run starts at 3 and is 3 long; a text without digits keeps the plain style.
platform::AttributedString VipTipsView::buidAttributedString(const QString &text)
{
    platform::TextAttributes whole;
    whole.font = AppFont::hyQiHei(15);
    whole.foregroundColor = QColor(Qt::black);
    whole.alignment = Qt::AlignHCenter;
    platform::AttributedString line(text, whole);
    static const QRegularExpression number(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = number.match(text);
    if (match.hasMatch()) {
        platform::TextAttributes red;
        red.foregroundColor = QColor::fromRgbF(1.0, 0.4, 0.0, 1.0);
        line.addAttributes(int(match.capturedStart()), int(match.capturedLength()), red);
    }
    return line;
}

void VipTipsView::setPrice(qint64 price)
{
    m_price = price;
    // The text is looked up with %1 still in it and the number is filled in afterwards, so a
    // translation must keep the placeholder.
    m_priceLabel->setAttributedText(buidAttributedString(localText(QStringLiteral("本章价格：%1火劵")).arg(price)));
}

void VipTipsView::setMoney(qint64 money)
{
    m_moneyLabel->setAttributedText(buidAttributedString(localText(QStringLiteral("余额：%1火劵")).arg(money)));
}

void VipTipsView::setTotalPrice(qint64 totalPrice)
{
    m_totalPriceLabel->setAttributedText(
        buidAttributedString(localText(QStringLiteral("订阅全部VIP章节：%1火劵")).arg(totalPrice)));
}

void VipTipsView::showUnlockHourTips(qint64)
{
    m_unlockHourLabel->setText(QString());
}

// Undoes only the user's toggle choice; the labels and the callback keep what they had.
void VipTipsView::prepareForReuse()
{
    m_autobuyBtn->setSelected(true);
}

void VipTipsView::tapAutobuy()
{
    m_autobuyBtn->setSelected(!m_autobuyBtn->isSelected());
}

// Does nothing until a callback is set, and ignores a button with any other tag. The last argument
// tells buying all from buying this chapter.
void VipTipsView::tapPay(platform::Button *button)
{
    if (!m_whenBuy || !button)
        return;
    if (button->tag() == kBuyAllTag)
        m_whenBuy(this, m_autobuyBtn->isSelected(), true);
    else if (button->tag() == kBuyCurrentTag)
        m_whenBuy(this, m_autobuyBtn->isSelected(), false);
}

void VipTipsView::layoutSubviews()
{
    // At least 20 is left on either side, and the column stops growing at 340: a frame 375 wide
    // gives width 335 and left 20, one 800 wide gives 340 and 230.
    const qreal width = qMin<qreal>(frame().width() - 40, 340);
    const qreal left = (frame().width() - width) / 2;
    qreal y = qMax<qreal>(40, frame().height() * 0.3);
    m_vipsLabel->setFrame(QRectF(left, y, width, 24));
    y += 28;
    // With no unlock text the row collapses to zero height and only a gap of 8 remains, so the
    // price lines move up by 20.
    m_unlockHourLabel->setFrame(QRectF(left, y, width, m_unlockHourLabel->text().isEmpty() ? 0 : 20));
    y += m_unlockHourLabel->text().isEmpty() ? 8 : 28;
    for (platform::Label *line : {m_priceLabel, m_moneyLabel, m_totalPriceLabel}) {
        line->setFrame(QRectF(left, y, width, 22));
        y += 28;
    }
    y += 8;
    // Box, gap and caption are centred as one group 128 wide; the caption's offset of 28 below is
    // the same 22 + 6.
    const qreal toggleWidth = 22 + 6 + 100;
    m_autobuyBtn->setFrame(QRectF((frame().width() - toggleWidth) / 2, y, 22, 22));
    m_autobuyLabel->setFrame(QRectF((frame().width() - toggleWidth) / 2 + 28, y, 100, 22));
    y += 40;
    // The two buttons and the gap of 16 fill the column exactly: at width 340 each is 162 wide.
    const qreal buttonWidth = (width - 16) / 2;
    m_buyCurrentBtn->setFrame(QRectF(left, y, buttonWidth, 40));
    m_buyAllBtn->setFrame(QRectF(left + buttonWidth + 16, y, buttonWidth, 40));
}
