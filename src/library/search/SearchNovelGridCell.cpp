#include "library/search/SearchNovelGridCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "library/phone/LibraryNovelCollectionViewCell.h"
#include "library/phone/NovelCoverLoader.h"
#include "library/phone/StoreFrontAnswers.h"
#include "library/phone/StoreFrontStyle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

using StoreFrontStyle::grey;

SearchNovelGridCell::SearchNovelGridCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_cover(new platform::ImageView(StoreFrontStyle::defaultCover())),
      m_name(new platform::Label),
      m_author(new platform::Label),
      m_tags(new platform::Label),
      m_intro(new platform::Label)
{
    setBackgroundColor(Qt::white);
    layer()->setBorderWidth(StoreFrontStyle::hairline());
    layer()->setBorderColor(grey(225));
    m_name->setFont(AppFont::hyQiHei(16));
    m_name->setTextColor(grey(51));
    m_author->setFont(AppFont::hyQiHei(13));
    m_author->setTextColor(grey(102));
    m_tags->setFont(AppFont::hyQiHei(13));
    m_tags->setTextColor(grey(153));
    m_intro->setFont(AppFont::hyQiHei(12));
    m_intro->setTextColor(grey(136));
    m_intro->setNumberOfLines(2);
    for (QWidget *view : {static_cast<QWidget *>(m_cover), static_cast<QWidget *>(m_name),
                          static_cast<QWidget *>(m_author), static_cast<QWidget *>(m_tags),
                          static_cast<QWidget *>(m_intro)})
        contentView()->addSubview(view);
    layoutSubviews();
}

void SearchNovelGridCell::configCollectionCell(const QVariantMap &novel)
{
    using StoreFrontAnswers::textOf;
    const QVariantMap expand = novel.value(QStringLiteral("expand")).toMap();
    m_novelId = NSDictionaryExtension::intForKey(novel, QStringLiteral("novelId"));
    NovelCoverLoader::load(m_cover, novel, StoreFrontStyle::defaultCover());
    m_name->setText(localText(textOf(novel, QStringLiteral("novelName"))));
    m_author->setText(localText(QStringLiteral("%1 / %2").arg(
        textOf(novel, QStringLiteral("authorName")), textOf(expand, QStringLiteral("typeName")))));
    m_tags->setText(localText(
        LibraryNovelCollectionViewCell::tagsText(expand.value(QStringLiteral("tags")).toList())));
    m_intro->setText(localText(textOf(expand, QStringLiteral("intro"))));
}

void SearchNovelGridCell::prepareForReuse()
{
    CoverImageLoader::cancel(m_cover);
    m_cover->setImage(StoreFrontStyle::defaultCover());
    m_novelId = 0;
    for (platform::Label *label : {m_name, m_author, m_tags, m_intro})
        label->setText(QLatin1String(""));
}

void SearchNovelGridCell::layoutSubviews()
{
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_cover->setFrame(QRectF(12, 12, 104, 131));
    const qreal textX = 128;
    const qreal textW = std::max<qreal>(0, w - textX - 12);
    m_name->setFrame(QRectF(textX, 16, textW, 22));
    m_author->setFrame(QRectF(textX, 46, textW, 18));
    m_tags->setFrame(QRectF(textX, 70, textW, 18));
    m_intro->setFrame(QRectF(textX, 96, textW, 40));
}
