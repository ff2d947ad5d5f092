#include "library/phone/CommendTileCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/NovelCoverLoader.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

CommendTileCell::CommendTileCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_cover(new platform::ImageView(StoreFrontStyle::defaultCover())),
      m_name(new platform::Label)
{
    contentView()->addSubview(m_cover);
    m_name->setNumberOfLines(4);
    m_name->setFont(AppFont::hyQiHei(12));
    m_name->setTextColor(Palette::textGrey);
    // A short title stands at the top of the four lines; a long one is cut after the
    // lines its box holds, with no ellipsis.
    m_name->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_name->setLineBreakMode(platform::Label::LineBreakMode::Clipping);
    contentView()->addSubview(m_name);
    layoutSubviews();
}

void CommendTileCell::layoutSubviews()
{
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_cover->setFrame(QRectF(0, 0, w, w * 10 * 0.125));
    m_name->setFrame(QRectF(0, w * 1.25 + 10, w, 50));
}

void CommendTileCell::fillName(const QString &name)
{
    const QString shown = name.isNull() ? QString(QLatin1String("")) : localText(name);
    m_name->setAttributedText(platform::AttributedString(
        shown, {AppFont::hyQiHei(12), Palette::textGrey, std::nullopt, Qt::AlignHCenter, std::nullopt, nullptr}));
    layoutSubviews();
}

void CommendTileCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_cover);
    m_cover->setImage(StoreFrontStyle::defaultCover());
    m_name->setAttributedText(platform::AttributedString());
}

void CommendNovelCollectionViewCell::fillDate(const QVariantMap &novel)
{
    if (novel.isEmpty())
        return;
    NovelCoverLoader::load(coverImage(), novel, StoreFrontStyle::defaultCover());
    m_novelId = NSDictionaryExtension::intForKey(novel, QStringLiteral("novelId"));
    fillName(StoreFrontAnswers::textOf(novel, QStringLiteral("novelName")));
}

void CommendNovelCollectionViewCell::prepareForReuse()
{
    CommendTileCell::prepareForReuse();
    m_novelId = 0;
}

void CommendComicCollectionViewCell::fillDate(const QVariantMap &comic)
{
    if (comic.isEmpty())
        return;
    CoverImageLoader::load(coverImage(), StoreFrontAnswers::textOf(comic, QStringLiteral("comicCover")),
                           StoreFrontStyle::defaultCover());
    m_comicId = NSDictionaryExtension::intForKey(comic, QStringLiteral("comicId"));
    fillName(StoreFrontAnswers::textOf(comic, QStringLiteral("comicName")));
}

void CommendComicCollectionViewCell::prepareForReuse()
{
    CommendTileCell::prepareForReuse();
    m_comicId = 0;
}
