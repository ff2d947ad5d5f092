#include "foundation/values/SmallControls.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/values/Palette.h"

#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/Screen.h"

#include <QFontMetricsF>

namespace {

QColor disabledWhite()
{
    QColor white(Qt::white);
    white.setAlphaF(0.5f);
    return white;
}

} // namespace

LabelButton::LabelButton(const QRectF &frame, QWidget *parent)
    : LabelButton(frame, 15, LocalStringHook::localString(QStringLiteral("按钮")), Qt::white, parent)
{
}

LabelButton::LabelButton(const QRectF &frame, int fontSize, const QString &fontText, QWidget *parent)
    : LabelButton(frame, fontSize, fontText, Qt::white, parent)
{
}

LabelButton::LabelButton(const QRectF &frame, int fontSize, const QString &fontText, const QColor &fontColor, QWidget *parent)
    : platform::Label(frame, parent)
{
    setFontSize(fontSize, fontText, fontColor);
}

void LabelButton::setFontSize(int fontSize, const QString &fontText, const QColor &fontColor)
{
    setFont(AppFont::hyQiHei(fontSize));
    setText(fontText);
    setTextAlignment(Qt::AlignHCenter);
    setTextColor(fontColor);
}

void LabelButton::addTarget(TapAction onTapped)
{
    m_tap = new platform::TapGestureRecognizer(std::move(onTapped), this);
    addGestureRecognizer(m_tap);
    setUserInteractionEnabled(true);
}

void LabelButton::disableTap()
{
    if (!m_tap)
        return;
    removeGestureRecognizer(m_tap);
    setUserInteractionEnabled(false);
    setTextColor(disabledWhite());
}

void LabelButton::enableTap()
{
    if (!m_tap)
        return;
    addGestureRecognizer(m_tap);
    setUserInteractionEnabled(true);
    setTextColor(Qt::white);
}

void LabelButton::setEnabled(bool enabled)
{
    enabled ? enableTap() : disableTap();
}

void LabelButton::testTap()
{
    Log::info(QStringLiteral("============testTap"));
}

ImageButton::ImageButton(const QRectF &frame, const QString &imageName, int imagePosition, QWidget *parent)
    : ImageButton(frame, platform::imageNamed(imageName), imagePosition, parent)
{
}

ImageButton::ImageButton(const QRectF &frame, const QImage &image, int imagePosition, QWidget *parent)
    : platform::View(frame, parent), m_imageView(new platform::ImageView(image, this))
{
    const QSizeF box = bounds().size();
    const QSizeF own = platform::imageSize(image);
    QPointF origin;
    switch (imagePosition) {
    case 1: origin = QPointF(0, (box.height() - own.height()) / 2); break;
    case 2: origin = QPointF((box.width() - own.width()) / 2, (box.height() - own.height()) / 2); break;
    case 3: origin = QPointF(box.width() - own.width(), (box.height() - own.height()) / 2); break;
    default: break;
    }
    m_imageView->setFrame(QRectF(origin, own));
}

void ImageButton::setImage(const QImage &image)
{
    m_imageView->setImage(image);
}

void ImageButton::addTarget(TapAction onTapped)
{
    m_tap = new platform::TapGestureRecognizer(std::move(onTapped), this);
    addGestureRecognizer(m_tap);
    setUserInteractionEnabled(true);
}

void ImageButton::disableTap()
{
    Log::info(QStringLiteral("disableTap."));
    if (!m_tap)
        return;
    removeGestureRecognizer(m_tap);
    setUserInteractionEnabled(false);
}

void ImageButton::enableTap()
{
    Log::info(QStringLiteral("enableTap."));
    if (!m_tap) {
        Log::info(QStringLiteral("tapGesture is nil..."));
        return;
    }
    addGestureRecognizer(m_tap);
    setUserInteractionEnabled(true);
}

void ImageButton::setEnabled(bool enabled)
{
    Log::info(QStringLiteral("==============setEnabled:%1").arg(int(enabled)));
    enabled ? enableTap() : disableTap();
}

FlexWidthLabel::FlexWidthLabel(const QRectF &frame, QWidget *parent) : platform::Label(frame, parent)
{
}

FlexWidthLabel::FlexWidthLabel(const QString &text, int fontSize, const QColor &fontColor, QWidget *parent)
    : platform::Label(parent)
{
    setText(text);
    setTextColor(fontColor);
    setTextAlignment(Qt::AlignHCenter);
    setFont(AppFont::hyQiHei(fontSize));
    setFrame(QRectF(QPointF(0, 0), getTextSize(text, font(), fontSize)));
}

QSizeF FlexWidthLabel::getTextSize(const QString &text, const QFont &font, qreal fontSize)
{
    QFont sized = font;
    sized.setPixelSize(qMax(1, qRound(fontSize)));
    // The box is 16 points high: only the lines that fit count, and the first always
    // does, so a long name stays on one line, cut at 320 points.
    platform::TextMeasure::Options options;
    options.maximumLines = qMax(1, int(16 / QFontMetricsF(sized).lineSpacing()));
    return platform::TextMeasure::boundingSize(text, sized, 320, options);
}

void FlexWidthLabel::moveToPosition(const QPointF &point)
{
    setFrame(QRectF(point, frame().size()));
}

ObjectPartView *ObjectPartView::instance(QWidget *parent)
{
    auto *view = new ObjectPartView(parent);
    view->awakeFromNib();
    return view;
}

ObjectPartView::ObjectPartView(QWidget *parent)
    : platform::View(QRectF(0, 0, 320, 100), parent),
      m_cover(new platform::ImageView(this)),
      m_title(new platform::Label(this)),
      m_score(new platform::Label(this)),
      m_tags(new platform::Label(this))
{
    m_title->setFont(AppFont::hyQiHei(16));
    m_title->setText(QStringLiteral("Title"));
    m_score->setFont(AppFont::hyQiHei(13));
    m_score->setTextColor(QColor(255, 150, 0));
    m_score->setText(QStringLiteral("0.0"));
    m_tags->setFont(AppFont::hyQiHei(12));
    m_tags->setTextColor(QColor(136, 136, 136));
    m_tags->setText(QStringLiteral("Tags"));
    layoutSubviews();
}

void ObjectPartView::awakeFromNib()
{
    m_title->setText(QString());
    m_score->setText(QString());
    m_tags->setText(QString());
    m_cover->setImage(platform::imageNamed(QStringLiteral("book_cover_def.png")));
}

void ObjectPartView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal coverHeight = qMax(0.0, box.height() - 20);
    m_cover->setFrame(QRectF(10, 10, coverHeight * 0.75, coverHeight));
    const qreal left = m_cover->frame().right() + 10;
    const qreal width = qMax(0.0, box.width() - left - 10);
    m_title->setFrame(QRectF(left, 10, width, 22));
    m_score->setFrame(QRectF(left, 36, width, 18));
    m_tags->setFrame(QRectF(left, 58, width, 18));
}

void ObjectPartView::setGrayBackgroundColor()
{
    setBackgroundColor(QColor(246, 246, 246));
}

ActionPartView *ActionPartView::instance(QWidget *parent)
{
    auto *view = new ActionPartView(parent);
    view->awakeFromNib();
    return view;
}

ActionPartView::ActionPartView(QWidget *parent)
    : platform::View(QRectF(0, 0, 320, 40), parent),
      m_line(new platform::View(this)),
      m_vline1(new platform::View(this)),
      m_vline2(new platform::View(this)),
      m_forward(new platform::Button(this)),
      m_comment(new platform::Button(this)),
      m_fav(new platform::Button(this))
{
    const QColor hairline(221, 221, 221);
    for (platform::View *line : {m_line, m_vline1, m_vline2})
        line->setBackgroundColor(hairline);
    for (platform::Button *button : {m_forward, m_comment, m_fav}) {
        button->setTitleFont(AppFont::hyQiHei(13));
        button->setTitleColor(Palette::textGrey);
    }
    connect(m_forward, &platform::Button::touchUpInside, this, [this](platform::Button *b) { tapForward(b); });
    connect(m_comment, &platform::Button::touchUpInside, this, [this](platform::Button *b) { tapComment(b); });
    connect(m_fav, &platform::Button::touchUpInside, this, [this](platform::Button *b) { tapFav(b); });
    layoutSubviews();
}

void ActionPartView::awakeFromNib()
{
    applyScreenScale(platform::Screen::scale());
}

void ActionPartView::applyScreenScale(qreal scale)
{
    const qreal pixel = 1.0 / (scale > 0 ? scale : 1.0);
    m_lineHeight = m_vline1Width = m_vline2Width = pixel;
    layoutSubviews();
}

void ActionPartView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal third = box.width() / 3;
    m_line->setFrame(QRectF(0, 0, box.width(), m_lineHeight));
    m_forward->setFrame(QRectF(0, m_lineHeight, third, box.height() - m_lineHeight));
    m_comment->setFrame(QRectF(third, m_lineHeight, third, box.height() - m_lineHeight));
    m_fav->setFrame(QRectF(2 * third, m_lineHeight, third, box.height() - m_lineHeight));
    const qreal lineTop = box.height() / 4;
    m_vline1->setFrame(QRectF(third, lineTop, m_vline1Width, box.height() / 2));
    m_vline2->setFrame(QRectF(2 * third, lineTop, m_vline2Width, box.height() / 2));
}
