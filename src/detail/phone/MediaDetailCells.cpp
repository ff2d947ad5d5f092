#include "detail/phone/MediaDetailCells.h"

#include "audio/AlbumRecords.h"
#include "detail/phone/DetailLook.h"
#include "detail/phone/NovelDetailRecommandView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "library/phone/CoverImageLoader.h"
#include "library/phone/StoreFrontStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <cmath>

using NSDictionaryExtension::stringForKey;
using StoreFrontStyle::localString;

namespace {

constexpr qreal kSide = 15;

// The height of the text as the label draws it, so that the label holds its text exactly
// (a taller label would centre it, leaving bands above and below).
qreal textHeight(const platform::Label *label, qreal width)
{
    if (label->text().isEmpty())
        return 0;
    if (const auto attributed = label->attributedText())
        return std::ceil(platform::TextMeasure::boundingSize(*attributed, width).height());
    return std::ceil(platform::TextMeasure::boundingSize(label->text(), label->font(), width).height());
}

constexpr qreal kIntroLineSpacing = 5;

} // namespace

// --- Introduction -------------------------------------------------------------------------

MediaDetailIntroduceTableViewCell::MediaDetailIntroduceTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_introLabel(DetailLook::label(13, DetailLook::grey(0.4), 0)),
      m_lineImageView(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_lineImageView->setBackgroundColor(DetailLook::lineColor());
    contentView()->addSubview(m_introLabel);
    contentView()->addSubview(m_lineImageView);
}

void MediaDetailIntroduceTableViewCell::configCellData(const QString &intro)
{
    platform::TextAttributes attributes;
    attributes.font = m_introLabel->font();
    attributes.foregroundColor = m_introLabel->textColor();
    attributes.lineSpacing = kIntroLineSpacing;
    m_introLabel->setAttributedText(platform::AttributedString(localString(intro), attributes));
    setNeedsLayout();
}

qreal MediaDetailIntroduceTableViewCell::fittingHeight(qreal width) const
{
    return textHeight(m_introLabel, width - 2 * kSide) + 20;
}

void MediaDetailIntroduceTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_introLabel->setFrame(QRectF(kSide, 10, w - 2 * kSide, textHeight(m_introLabel, w - 2 * kSide)));
    m_lineImageView->setFrame(QRectF(0, frame().height() - DetailLook::hairline(), w, DetailLook::hairline()));
}

// --- Author ---------------------------------------------------------------------------------

MediaDetailAuthorInfoTableViewCell::MediaDetailAuthorInfoTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_avatarImageView(new platform::ImageView),
      m_nameLabel(DetailLook::label(15, DetailLook::grey(0.2))), m_introLabel(DetailLook::label(12, DetailLook::grey(0.5), 0))
{
    setBackgroundColor(Qt::white);
    DetailLook::roundAvatar(m_avatarImageView, 30);
    m_avatarImageView->setImage(DetailLook::avatarPlaceholder());
    for (platform::View *view : std::initializer_list<platform::View *>{m_avatarImageView, m_nameLabel, m_introLabel})
        contentView()->addSubview(view);
}

void MediaDetailAuthorInfoTableViewCell::configCellData(const QString &avatar, const QString &, const QString &authorName,
                                                        const QString &authorIntro)
{
    if (!avatar.isEmpty())
        CoverImageLoader::load(m_avatarImageView, avatar, DetailLook::avatarPlaceholder());
    m_nameLabel->setText(localString(authorName));
    m_introLabel->setText(localString(authorIntro));
    setNeedsLayout();
}

qreal MediaDetailAuthorInfoTableViewCell::fittingHeight(qreal width) const
{
    return std::max<qreal>(95 + textHeight(m_introLabel, width - 2 * kSide) + 10, 95);
}

void MediaDetailAuthorInfoTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_avatarImageView->setFrame(QRectF(kSide, 15, 60, 60));
    m_nameLabel->setFrame(QRectF(kSide + 72, 30, w - kSide * 2 - 72, 30));
    m_introLabel->setFrame(QRectF(kSide, 95, w - 2 * kSide, textHeight(m_introLabel, w - 2 * kSide)));
}

// --- Author's works -----------------------------------------------------------------------

MediaDetailAuthorNovelsTableViewCell::MediaDetailAuthorNovelsTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_titleLabel(DetailLook::label(14, DetailLook::grey(0.2))),
      m_copyRightLabel(DetailLook::label(10, DetailLook::grey(0.6), 0))
{
    setBackgroundColor(Qt::white);
    m_titleLabel->setText(localString("作者的其他作品"));
    m_copyRightLabel->setText(localString("本作品由作者授权发布，版权归作者所有。"));
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_copyRightLabel);
}

void MediaDetailAuthorNovelsTableViewCell::configCellData(const QVariantList &works, qint64 type)
{
    m_works = works;
    m_type = type;
    qDeleteAll(m_workLabels);
    m_workLabels.clear();
    const char *nameKey = type == 1 ? "name" : type == 3 ? "comicName" : "novelName";
    for (int i = 0; i < works.size(); ++i) {
        const QVariantMap item = works.at(i).toMap();
        platform::Label *line = DetailLook::label(13, DetailLook::grey(0.4));
        line->setText(QStringLiteral("·  ") + localString(stringForKey(item, QLatin1String(nameKey))));
        line->setUserInteractionEnabled(true);
        line->addGestureRecognizer(new platform::TapGestureRecognizer(
            [this, item](auto *) {
                if (m_delegate)
                    m_delegate->mediaDetailAuthorNovelsTableViewCellItemSelect(item);
            },
            line));
        contentView()->addSubview(line);
        m_workLabels.append(line);
    }
    setNeedsLayout();
}

void MediaDetailAuthorNovelsTableViewCell::setCopyRightInfoHide(bool hide)
{
    m_copyRightLabel->setHidden(hide);
}

qreal MediaDetailAuthorNovelsTableViewCell::getHeight() const
{
    return std::max<qreal>(170, 20 * qreal(m_works.size()) + 39);
}

void MediaDetailAuthorNovelsTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_titleLabel->setFrame(QRectF(kSide, 8, w - 2 * kSide, 22));
    for (int i = 0; i < m_workLabels.size(); ++i)
        m_workLabels.at(i)->setFrame(QRectF(kSide, 32 + 20 * i, w - 2 * kSide, 20));
    m_copyRightLabel->setFrame(QRectF(kSide, frame().height() - 36, w - 2 * kSide, 30));
}

// --- Recommendations ----------------------------------------------------------------------

namespace {
constexpr qreal kTileGap = 10;
} // namespace

MediaDetailRecommendTableViewCell::MediaDetailRecommendTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_lineImageView(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_lineImageView->setBackgroundColor(DetailLook::lineColor());
    contentView()->addSubview(m_lineImageView);
}

void MediaDetailRecommendTableViewCell::configRecommendList(const QVariantList &items, qint64 type)
{
    if (!m_items.isEmpty() || items.isEmpty())
        return;
    m_items = items.mid(0, kMaxItems);
    for (const QVariant &entry : std::as_const(m_items)) {
        const QVariantMap item = entry.toMap();
        auto *tile = new NovelDetailRecommandView;
        if (type == 1)
            tile->fillAlbum(Album::build(item));
        else if (type == 3)
            tile->fillComics(item);
        else
            tile->fillDate(item);
        tile->setTapCellBlock([this, item](qint64) {
            if (m_delegate)
                m_delegate->mediaDetailRecommendTableViewCellItemTap(item);
        });
        contentView()->addSubview(tile);
        m_tiles.append(tile);
    }
    setNeedsLayout();
}

qreal MediaDetailRecommendTableViewCell::tileWidth(qreal cellWidth)
{
    return (cellWidth - kSide * 2 - kTileGap * (kPerRow - 1)) / kPerRow;
}

qreal MediaDetailRecommendTableViewCell::height() const
{
    const qreal rows = std::ceil(qreal(m_items.size()) / kPerRow);
    const qreal tile = NovelDetailRecommandView::coverHeight(tileWidth(DetailLook::shortSide())) + NovelDetailRecommandView::kNameHeight;
    return rows * (tile + kTileGap) + kTileGap;
}

void MediaDetailRecommendTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    const qreal width = tileWidth(w);
    const qreal tile = NovelDetailRecommandView::coverHeight(width) + NovelDetailRecommandView::kNameHeight;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const qreal x = kSide + (i % kPerRow) * (width + kTileGap);
        const qreal y = kTileGap + (i / kPerRow) * (tile + kTileGap);
        m_tiles.at(i)->setFrame(QRectF(x, y, width, tile));
    }
    m_lineImageView->setFrame(QRectF(0, frame().height() - DetailLook::hairline(), w, DetailLook::hairline()));
}

// --- Comment total and no-comment tip ---------------------------------------------------------

MediaDetailCmtBottomTableViewCell::MediaDetailCmtBottomTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_button(new platform::Button)
{
    setBackgroundColor(Qt::white);
    m_button->setTitleFont(AppFont::hyQiHei(13));
    m_button->setTitleColor(DetailLook::grey(0.4));
    m_button->layer()->setBorderWidth(DetailLook::hairline());
    m_button->layer()->setBorderColor(DetailLook::lineColor());
    m_button->layer()->setCornerRadius(4);
    connect(m_button, &platform::Button::touchUpInside, this, [this] {
        if (m_delegate)
            m_delegate->mediaDetailCmtBottomTableViewCellAllCmtBtnPress();
    });
    contentView()->addSubview(m_button);
}

void MediaDetailCmtBottomTableViewCell::configCellData(qint64 total)
{
    m_button->setTitle(localString(QStringLiteral("全部%1条评论").arg(total)));
}

void MediaDetailCmtBottomTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_button->setFrame(QRectF(kSide, 12, frame().width() - 2 * kSide, frame().height() - 24));
}

MediaDetailNoCmtTipTableViewCell::MediaDetailNoCmtTipTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_tipLabel(DetailLook::label(13, DetailLook::grey(0.5))),
      m_descLabel(DetailLook::label(13, DetailLook::orange()))
{
    setBackgroundColor(Qt::white);
    m_tipLabel->setTextAlignment(Qt::AlignCenter);
    m_descLabel->setTextAlignment(Qt::AlignCenter);
    m_tipLabel->setText(localString("- 没人评论，好伤心 55555 -"));
    contentView()->addSubview(m_tipLabel);
    contentView()->addSubview(m_descLabel);
}

void MediaDetailNoCmtTipTableViewCell::configTipDesc(qint64 type)
{
    m_descLabel->setText(localString(type == 1 ? "发表书评吧" : "发表简评吧"));
}

void MediaDetailNoCmtTipTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_tipLabel->setFrame(QRectF(0, 45, w, 24));
    m_descLabel->setFrame(QRectF(0, 75, w, 24));
}
