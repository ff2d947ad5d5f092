#include "social/MsgView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringZRMatchAttributedString.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QFont>
#include <QFontMetricsF>

namespace {
constexpr qreal kMsgLineSpacing = 3;
constexpr qreal kPadding = 8;
} // namespace

MsgView::MsgView(QWidget *parent) : platform::View(parent)
{
}

MsgView *MsgView::initWithLeftMsg(const QString &msg)
{
    return initWithLeftMsg(msg, AppFont::hyQiHei(14), kDefaultWidth);
}

MsgView *MsgView::initWithRightMsg(const QString &msg)
{
    return initWithRightMsg(msg, AppFont::hyQiHei(14), kDefaultWidth);
}

MsgView *MsgView::initWithLeftMsg(const QString &msg, const QFont &font, qreal width)
{
    auto *view = new MsgView;
    view->drawWithMsg(msg, font, width, true);
    return view;
}

MsgView *MsgView::initWithRightMsg(const QString &msg, const QFont &font, qreal width)
{
    auto *view = new MsgView;
    view->drawWithMsg(msg, font, width, false);
    return view;
}

void MsgView::drawWithMsg(const QString &msg, const QFont &font, qreal width, bool isLeft)
{
    m_isLeft = isLeft;
    if (!m_textView) {
        m_box = new platform::View(this);
        m_textView = new platform::Label(m_box);
        m_textView->setNumberOfLines(0);
        m_triangle = new platform::ImageView(this);
    }
    const QColor colour = isLeft ? QColor::fromRgbF(0.2f, 0.2f, 0.2f) : QColor(Qt::white);
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = colour;
    attributes.lineSpacing = kMsgLineSpacing;
    attributes.alignment = Qt::AlignLeft;
    m_textView->setFont(font);
    m_textView->setTextColor(colour);
    m_textView->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textView->setAttributedText(platform::AttributedString(msg, attributes));
    const qreal inner = width - 2 * kPadding;
    const qreal textHeight = qMax(
        NSStringZRMatchAttributedString::intrinsAttributedStringSizeWithStateInfo(msg, font, inner, kMsgLineSpacing).height(),
        QFontMetricsF(font).height());
    const qreal boxHeight = textHeight + 2 * kPadding;
    m_box->setFrame(QRectF(0, 0, width, boxHeight));
    m_box->setBackgroundColor(isLeft ? QColor(227, 227, 227) : QColor::fromRgbF(1.0f, 0.4f, 0.0f));
    m_box->layer()->setCornerRadius(4);
    m_box->layer()->setMasksToBounds(true);
    m_textView->setFrame(QRectF(kPadding, kPadding, inner, textHeight));
    m_triangle->setImage(
        platform::imageNamed(isLeft ? QStringLiteral("msg_left_tri.png") : QStringLiteral("msg_right_tri.png")));
    m_triangle->setFrame(QRectF(isLeft ? 15 : width - 15 - kTriangle, boxHeight, kTriangle, kTriangle));
    setFrame(QRectF(frame().topLeft(), QSizeF(width, boxHeight + kTriangle)));
}

void MsgView::moveToPosition(const QPointF &origin)
{
    setFrame(QRectF(origin, frame().size()));
}
