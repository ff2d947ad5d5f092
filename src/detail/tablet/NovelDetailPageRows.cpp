#include "detail/tablet/NovelDetailPageRows.h"

#include "detail/kit/DetailLook.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/ZRStarRatingView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

namespace {

platform::Label *verticalNotice(const QString &text)
{
    platform::Label *label = DetailLook::label(11, QColor(150, 140, 130), 0);
    label->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setText(localText(text));
    return label;
}

platform::Button *roundButton(const QString &title, int tag, const QColor &colour)
{
    auto *button = new platform::Button;
    button->setTag(tag);
    button->setTitleFont(AppFont::hyQiHei(15));
    button->setTitle(localText(title));
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(colour);
    button->layer()->setCornerRadius(20);
    button->layer()->setMasksToBounds(true);
    return button;
}

} // namespace

// --- Cover ----------------------------------------------------------------------------------------

NovelDetailCoverCell::NovelDetailCoverCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_cover(new platform::ImageView),
      m_copyright0(verticalNotice(QStringLiteral("未\n经\n网\n站\n或\n授\n权\n方\n许\n可"))),
      m_copyright1(verticalNotice(QStringLiteral("请\n勿\n转\n载")))
{
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(Qt::transparent);
    m_copyright0->setHidden(true);
    m_copyright1->setHidden(true);
    for (platform::View *view : std::initializer_list<platform::View *>{m_cover, m_copyright0, m_copyright1})
        contentView()->addSubview(view);
}

void NovelDetailCoverCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = bounds().width();
    const qreal left = (w - kCoverSize.width()) / 2;
    const qreal top = (bounds().height() - kCoverSize.height()) / 2;
    m_cover->setFrame(QRectF(QPointF(left, top), kCoverSize));
    m_copyright0->setFrame(QRectF(left - 30, top, 20, kCoverSize.height()));
    m_copyright1->setFrame(QRectF(left + kCoverSize.width() + 10, top, 20, kCoverSize.height()));
}

// --- Introduction ------------------------------------------------------------------------------

NovelDetailIntroCell::NovelDetailIntroCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_title(DetailLook::label(16, Palette::greyF(0.15))),
      m_stars(new ZRStarRatingView(QRectF(0, 0, 100, 18))),
      m_content(DetailLook::label(14, Palette::greyF(0.35), 0)),
      m_read(roundButton(QStringLiteral("点击阅读"), ReadTag, Palette::actionOrange)),
      m_download(roundButton(QStringLiteral("缓存下载"), DownloadTag, QColor(0, 153, 204))),
      m_category(roundButton(QStringLiteral("目录列表 >"), DirectoryTag, QColor(120, 120, 120))),
      m_typeLabel(DetailLook::label(11, Qt::white)),
      m_statusLabel(DetailLook::label(11, Qt::white)),
      m_vipLabel(DetailLook::label(11, Qt::white))
{
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(Qt::transparent);
    m_stars->setIsEnableChange(false);
    m_vipLabel->setHidden(true);
    for (platform::View *view : std::initializer_list<platform::View *>{
             m_title, m_stars, m_typeLabel, m_statusLabel, m_vipLabel, m_content, m_read, m_download, m_category})
        contentView()->addSubview(view);
}

void NovelDetailIntroCell::setPill(platform::Label *label, const QString &text, const QColor &colour)
{
    // The closing dot only keeps the trailing blanks of the text: it is not to be seen.
    platform::TextAttributes attributes;
    attributes.font = label->font();
    attributes.foregroundColor = label->textColor();
    platform::AttributedString shown(text, attributes);
    if (text.endsWith(u'.')) {
        platform::TextAttributes clear;
        clear.foregroundColor = QColor(Qt::transparent);
        shown.addAttributes(shown.length() - 1, 1, clear);
    }
    label->setAttributedText(shown);
    label->setTextAlignment(Qt::AlignCenter);
    label->setBackgroundColor(colour);
    label->layer()->setBorderColor(colour);
    label->layer()->setBorderWidth(3);
    label->layer()->setMasksToBounds(true);
}

void NovelDetailIntroCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = bounds().width();
    const qreal h = bounds().height();
    m_title->setFrame(QRectF(12, 12, w - 24, 24));
    m_stars->setFrame(QRectF(12, 44, 100, 18));
    qreal x = 124;
    for (platform::Label *pill : {m_typeLabel, m_statusLabel, m_vipLabel}) {
        if (pill->isHidden())
            continue;
        const qreal width = platform::TextMeasure::boundingSize(pill->text(), pill->font(), 1e4).width() + 8;
        pill->setFrame(QRectF(x, 43, width, 20));
        pill->layer()->setCornerRadius(10);
        x += width + 8;
    }
    m_content->setFrame(QRectF(12, 74, w - 24, std::max<qreal>(0, h - kChrome)));
    const qreal buttons = h - 62;
    m_read->setFrame(QRectF(12, buttons, 130, 40));
    m_download->setFrame(QRectF(156, buttons, 130, 40));
    m_category->setFrame(QRectF(300, buttons, 130, 40));
}

// --- Comment header ----------------------------------------------------------------------------

NovelDetailCommentHeaderCell::NovelDetailCommentHeaderCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_segment(new ZRSegmentView(QRectF(15, 0, 160, 44), {},
                                  {localText(QStringLiteral("简评")), localText(QStringLiteral("书评"))})),
      m_commentBtn(new platform::Button),
      m_iconLabel(new platform::Label)
{
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(DetailLook::lineColor());
    m_segment->setXl_splitColor(QColor(204, 204, 204));
    m_segment->setXl_sliderColor(Palette::brandRed);
    m_segment->setXl_buttonColorSelected(Palette::brandRed);
    m_segment->setXl_buttonColorNormal(Qt::black);
    m_segment->setXl_buttonFont(16);
    m_segment->setXl_splitWidth(1);
    m_segment->setXl_splitHeight(14);
    m_segment->setXl_bottonLineHeight(1);
    m_segment->setXl_bottomSliderColor(Qt::transparent);
    m_segment->addAll();
    m_commentBtn->setTitleFont(AppFont::hyQiHei(15));
    m_commentBtn->setTitle(localText(QStringLiteral("撰写评论")));
    m_commentBtn->setTitleColor(Palette::brandRed);
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(15));
    m_iconLabel->setTextColor(Palette::brandRed);
    m_iconLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_iconLabel->setText(QString(QChar(0xF044)));
    for (platform::View *view : std::initializer_list<platform::View *>{m_segment, m_commentBtn, m_iconLabel})
        contentView()->addSubview(view);
}

void NovelDetailCommentHeaderCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = bounds().width();
    m_segment->setFrame(QRectF(15, 0, 160, kHeight));
    m_commentBtn->setFrame(QRectF(w - 100, 7, 86, 30));
    m_iconLabel->setFrame(QRectF(w - 126, 7, 26, 30));
}
