/*
 * Lays out one novel card at fixed positions and fills it from an answer's map. The frames are set
 * once in the constructor; filling changes only contents, and prepareForReuse clears them before
 * the cell serves another novel. The id stored while filling is what the carousel reads when the
 * card is tapped.
 */
#include "library/phone/TopPushCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/NovelCoverLoader.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/AttributedString.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

TopPushCollectionViewCell::TopPushCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_bookCover(new platform::ImageView(StoreFrontStyle::defaultCover())),
      m_bookLabel(new platform::Label),
      m_authorNameLabel(new platform::Label),
      m_introTextView(new platform::Label)
{
    // Widths follow the screen, not the cell. On a screen 375 wide the title gets 253 points, from
    // 112 to 365, which leaves a margin of 10 like the cover's on the left.
    const qreal s = platform::Device::screenSize().width();
    m_bookCover->setFrame(QRectF(10, 10, 92, 115));
    m_bookLabel->setFrame(QRectF(112, 10, s - 122, 15));
    m_bookLabel->setFont(AppFont::hyQiHei(15));
    m_bookLabel->setTextColor(Palette::textDark);
    m_authorNameLabel->setFrame(QRectF(112, 35, s - 122, 15));
    m_authorNameLabel->setFont(AppFont::hyQiHei(13));
    m_authorNameLabel->setTextColor(Palette::textDark);
    // A text view at (110, 55), S - 120 by 75, with no inset: its lines run from its top,
    // within the line padding of 5 a text view keeps at each side, and stop where it ends
    // (no ellipsis).
    constexpr qreal kLinePadding = 5;
    // On the same screen the text starts at 115 and is 245 wide, so it ends at 360.
    m_introTextView->setFrame(QRectF(110 + kLinePadding, 55, s - 120 - 2 * kLinePadding, 75));
    m_introTextView->setNumberOfLines(0);
    m_introTextView->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_introTextView->setLineBreakMode(platform::Label::LineBreakMode::Clipping);
    m_introTextView->setUserInteractionEnabled(false);
    for (platform::View *view :
         {static_cast<platform::View *>(m_bookCover), static_cast<platform::View *>(m_bookLabel),
          static_cast<platform::View *>(m_authorNameLabel), static_cast<platform::View *>(m_introTextView)})
        contentView()->addSubview(view);
    setBackgroundColor(Qt::white);
}

void TopPushCollectionViewCell::fillDate(const QVariantMap &novel)
{
    NovelCoverLoader::load(m_bookCover, novel, QImage());
    m_bookLabel->setText(localText(StoreFrontAnswers::textOf(novel, QStringLiteral("novelName"))));
    // The name is put into the label before localising, so prefix and name are converted together.
    m_authorNameLabel->setText(
        localText(QStringLiteral("作者：%1").arg(StoreFrontAnswers::textOf(novel, QStringLiteral("authorName")))));
    // The introduction sits in the nested "expand" map. If that is missing, toMap gives an empty
    // map and the lookup finds nothing, so no separate check is needed.
    fillIntro(StoreFrontAnswers::textOf(novel.value(QStringLiteral("expand")).toMap(), QStringLiteral("intro")));
    m_novelId = NSDictionaryExtension::intForKey(novel, QStringLiteral("novelId"));
}

void TopPushCollectionViewCell::fillIntro(const QString &intro)
{
    // A null introduction skips localisation and becomes an empty text, which replaces whatever
    // the label showed before.
    const QString shown = intro.isNull() ? QString(QLatin1String("")) : localText(intro);
    m_introTextView->setAttributedText(platform::AttributedString(
        shown, {AppFont::hyQiHei(12), Palette::textGrey, 4.0, std::nullopt, std::nullopt, nullptr}));
}

// The cover load is cancelled before the default cover goes in; otherwise a late picture of the
// old novel could replace it. The id returns to 0 so that an unfilled card doesn't report the
// previous novel.
void TopPushCollectionViewCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_bookCover);
    m_bookCover->setImage(StoreFrontStyle::defaultCover());
    m_bookLabel->setText({});
    m_authorNameLabel->setText({});
    m_introTextView->setAttributedText(platform::AttributedString());
    m_introTextView->setTextColor(QColor(Qt::gray));
    m_novelId = 0;
}
