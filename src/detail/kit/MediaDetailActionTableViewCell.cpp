#include "detail/kit/MediaDetailActionTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Animation.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

const QColor kIdleGrey = QColor::fromRgbF(0.6f, 0.6f, 0.6f);
const QColor kOrange = QColor::fromRgbF(1.0f, 0.4f, 0.0f);
const QColor kCountColour = QColor::fromRgbF(1.0f, 114.0f / 255.0f, 0.0f);

QImage glyph(IcomoonIcon icon, const QColor &colour)
{
    icon.setForegroundColor(colour);
    return icon.imageWithSize(QSizeF(20, 20));
}

} // namespace

MediaDetailActionCollectionViewCell::MediaDetailActionCollectionViewCell(QWidget *parent)
    : platform::View(parent),
      m_iconImageView(new platform::ImageView),
      m_nameLabel(new platform::Label),
      m_plusLabel(new platform::Label),
      m_splitLineView(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    m_plusLabel->setText(QStringLiteral("+1"));
    m_plusLabel->setFont(AppFont::hyQiHei(13));
    m_plusLabel->setTextColor(kCountColour);
    m_plusLabel->setTextAlignment(Qt::AlignCenter);
    m_plusLabel->setHidden(true);
    m_splitLineView->setBackgroundColor(Palette::hairline);
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_iconImageView, m_nameLabel, m_splitLineView, m_plusLabel})
        addSubview(part);
}

QImage MediaDetailActionCollectionViewCell::icon() const
{
    return m_iconImageView->image();
}

platform::AttributedString MediaDetailActionCollectionViewCell::attributedStringWithTitle(const QString &title, qint64 count)
{
    const QString name = localText(title);
    QString text = name;
    if (count >= 0)
        text += localText(QStringLiteral(" %1").arg(count));
    platform::TextAttributes titleLook;
    titleLook.font = AppFont::hyQiHei(14);
    titleLook.foregroundColor = kIdleGrey;
    titleLook.alignment = Qt::AlignCenter;
    platform::AttributedString result(text, titleLook);
    if (count >= 0) {
        platform::TextAttributes countLook;
        countLook.font = AppFont::hyQiHei(10);
        countLook.foregroundColor = kCountColour;
        result.addAttributes(int(name.size()), int(text.size() - name.size()), countLook);
    }
    return result;
}

void MediaDetailActionCollectionViewCell::configure(qint64 type, const QImage &icon, const QString &title, qint64 count)
{
    m_actionType = type;
    m_count = count;
    m_iconImageView->setImage(icon);
    m_nameLabel->setAttributedText(attributedStringWithTitle(title, count));
    m_splitLineView->setHidden(type == Download);
}

void MediaDetailActionCollectionViewCell::directory()
{
    configure(Directory, glyph(IcomoonIcon::iconWithName(QStringLiteral("\ue902"), 16), kIdleGrey), QStringLiteral("目录"),
              -1);
}

void MediaDetailActionCollectionViewCell::keep(qint64 count, bool on)
{
    m_on = on;
    configure(Collect, glyph(IcomoonIcon::heartWithSize(16), on ? kOrange : kIdleGrey), QStringLiteral("收藏"), count);
}

void MediaDetailActionCollectionViewCell::thumbsUp(qint64 count)
{
    configure(Like, glyph(IcomoonIcon::thumbsUpOWithSize(16), kIdleGrey), QStringLiteral("赞"), count);
}

void MediaDetailActionCollectionViewCell::star(qint64 count)
{
    configure(Rate, glyph(IcomoonIcon::starWithSize(16), kIdleGrey), QStringLiteral("评分"), count);
}

void MediaDetailActionCollectionViewCell::download()
{
    configure(Download, glyph(IcomoonIcon::iconWithName(QStringLiteral("\uf0ed"), 16), kIdleGrey), QStringLiteral("下载"), -1);
}

void MediaDetailActionCollectionViewCell::countUp()
{
    if (m_actionType == Like)
        thumbsUp(m_count + 1);
    else if (m_actionType == Collect)
        keep(m_count + 1, true);
}

void MediaDetailActionCollectionViewCell::doPlusAnimator()
{
    if (m_isAnimator)
        return;
    m_isAnimator = true;
    const QRectF name = m_nameLabel->frame();
    const QRectF start(name.center().x() - 20, name.center().y() / 2 - 10, 40, 20);
    m_plusLabel->setFrame(start);
    m_plusLabel->setAlpha(0);
    m_plusLabel->setHidden(false);
    QPointer<MediaDetailActionCollectionViewCell> self(this);
    auto *appear = new platform::Animation(1.0);
    appear->alpha(m_plusLabel, 1).start([self, appear, start, name] {
        delete appear;
        if (!self)
            return;
        auto *rise = new platform::Animation(1.0);
        rise->frame(self->m_plusLabel, start.translated(0, -start.center().y())).alpha(self->m_plusLabel, 0);
        rise->start([self, rise, name] {
            delete rise;
            if (!self)
                return;
            self->m_plusLabel->setHidden(true);
            self->m_plusLabel->setAlpha(1);
            self->m_plusLabel->setFrame(QRectF(name.center().x() - 20, name.center().y() - 10, 40, 20));
            self->m_isAnimator = false;
        });
    });
}

void MediaDetailActionCollectionViewCell::layoutSubviews()
{
    const QRectF box = bounds();
    m_iconImageView->setFrame(QRectF((box.width() - 20) / 2, 10, 20, 20));
    m_nameLabel->setFrame(QRectF(0, 34, box.width(), 22));
    // One device pixel wide, along the button's right edge.
    m_splitLineView->setFrame(QRectF(box.width() - hairline(), 16, hairline(), box.height() - 32));
}

MediaDetailActionTableViewCell::MediaDetailActionTableViewCell(QWidget *parent) : platform::TableViewCell(QString(), parent)
{
    setBackgroundColor(Qt::white);
    for (int i = 0; i < 4; ++i) {
        auto *button = new MediaDetailActionCollectionViewCell;
        button->addGestureRecognizer(new platform::TapGestureRecognizer(
            [this, button](auto *) {
                if (m_delegate)
                    m_delegate->mediaDetailActionTableViewCellTapCell(button);
            },
            button));
        contentView()->addSubview(button);
        m_buttons << button;
    }
    configeCell(0, 0, false);
}

void MediaDetailActionTableViewCell::configeCell(qint64 markCount, qint64 favCount, bool inPocket)
{
    m_markCount = markCount;
    m_favCount = favCount;
    m_inPocket = inPocket;
    configureButtons();
}

void MediaDetailActionTableViewCell::configureButtons()
{
    m_buttons.at(0)->directory();
    m_buttons.at(1)->keep(m_markCount, m_inPocket);
    m_buttons.at(2)->thumbsUp(m_favCount);
    m_buttons.at(3)->download();
}

void MediaDetailActionTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    // Four buttons a quarter of the width less 40 wide, spread across the whole row as a
    // flow layout spreads a line: the first at the left edge, the last at the right one,
    // the room left over shared out evenly between them.
    const qreal rowWidth = frame().width();
    const qreal width = (rowWidth - 40) * 0.25;
    const qsizetype count = m_buttons.size();
    const qreal gap = count > 1 ? (rowWidth - count * width) / qreal(count - 1) : 0;
    for (qsizetype i = 0; i < count; ++i)
        m_buttons.at(i)->setFrame(QRectF(qreal(i) * (width + gap), 2, width, 64));
}
