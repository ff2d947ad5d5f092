/*
 * Shows a section title with up to two tappable links and a hairline along the bottom. The
 * constructor builds the views once; configTitle then decides which links are visible for the
 * current row, and layoutSubviews places them from the measured title width. Taps go through press
 * to the delegate, which tells the links apart by number.
 */
#include "detail/phone/NovelDetailTitleTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

NovelDetailTitleTableViewCell::NovelDetailTitleTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_titleLabel(new platform::Label),
      m_howToGetLabel(new platform::Label),
      m_moreFansLabel(new platform::Label),
      m_spliteLine(new platform::View),
      m_bottomLine(new platform::View)
{
    setBackgroundColor(Qt::white);
    for (platform::Label *label : {m_titleLabel, m_howToGetLabel, m_moreFansLabel})
        label->setFont(AppFont::hyQiHei(14));
    m_titleLabel->setTextColor(Palette::textDark);
    m_howToGetLabel->setTextColor(Palette::greyF(0.5));
    m_moreFansLabel->setTextColor(DetailLook::orange());
    m_moreFansLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_howToGetLabel->setText(localText("如何获取粉丝值"));
    m_moreFansLabel->setText(localText("查看更多>>"));
    m_spliteLine->setBackgroundColor(DetailLook::lineColor());
    m_bottomLine->setBackgroundColor(DetailLook::lineColor());
    m_howToGetLabel->setUserInteractionEnabled(true);
    m_howToGetLabel->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { press(1); }, this));
    m_moreFansLabel->setUserInteractionEnabled(true);
    m_moreFansLabel->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { press(2); }, this));
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_titleLabel, m_spliteLine, m_howToGetLabel, m_moreFansLabel, m_bottomLine})
        contentView()->addSubview(view);
    // Gives a new cell the same empty title and hidden links as a recycled one. Inside a
    // constructor the call resolves to this class's own version, not to an override in a subclass.
    prepareForReuse();
}

// The delegate is a plain pointer that the cell does not own, so it must outlive the cell or be
// cleared first. Without one the tap is dropped.
void NovelDetailTitleTableViewCell::press(qint64 type)
{
    if (m_delegate)
        m_delegate->novelDetailTitleTableViewCellButtonPress(type);
}

void NovelDetailTitleTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_titleLabel->setText(QString());
    m_spliteLine->setHidden(true);
    m_howToGetLabel->setHidden(true);
    m_moreFansLabel->setHidden(true);
}

void NovelDetailTitleTableViewCell::configTitle(const QString &title, const QString &howToGetFans, const QString &moreFans)
{
    // Hidden first, so a cell configured twice in a row does not keep a link from its former
    // content.
    m_spliteLine->setHidden(true);
    m_howToGetLabel->setHidden(true);
    m_moreFansLabel->setHidden(true);
    m_titleLabel->setText(localText(title));
    if (!NSStringExtension::isEmpty(howToGetFans)) {
        m_spliteLine->setHidden(false);
        m_howToGetLabel->setHidden(false);
        m_howToGetLabel->setText(localText(howToGetFans));
    }
    if (!NSStringExtension::isEmpty(moreFans)) {
        m_moreFansLabel->setHidden(false);
        m_moreFansLabel->setText(localText(moreFans));
    }
    // The divider and the how-to link stand after the title, so a new title text moves them.
    setNeedsLayout();
}

void NovelDetailTitleTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    // A measured width of 60 becomes 62; the divider then stands at 15 + 62 + 8 = 85 and the
    // how-to link at 15 + 62 + 16 = 93.
    const qreal titleWidth = platform::TextMeasure::boundingSize(m_titleLabel->text(), m_titleLabel->font(), 300).width() + 2;
    m_titleLabel->setFrame(QRectF(15, 0, titleWidth, h));
    m_spliteLine->setFrame(QRectF(15 + titleWidth + 8, (h - 14) / 2, hairline(), 14));
    m_howToGetLabel->setFrame(QRectF(15 + titleWidth + 16, 0, 120, h));
    // Placed from the right edge, whatever the title's length: in a cell 375 wide it covers 260 to
    // 360.
    m_moreFansLabel->setFrame(QRectF(w - 15 - 100, 0, 100, h));
    m_bottomLine->setFrame(QRectF(0, h - hairline(), w, hairline()));
}
