#include "library/phone/LibraryTypeCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Bundle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

namespace {

constexpr qreal kLabelHeight = 20;

} // namespace

LibraryTypeCollectionViewCell::LibraryTypeCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_typeImageView(new platform::ImageView),
      m_typeLabel(new platform::Label)
{
    m_typeLabel->setFont(AppFont::hyQiHei(14));
    m_typeLabel->setTextColor(Palette::textDark);
    m_typeLabel->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_typeImageView);
    contentView()->addSubview(m_typeLabel);
    prepareForReuse();
}

QString LibraryTypeCollectionViewCell::pictureNameFor(qint64 typeId)
{
    return QStringLiteral("fenlei_%1").arg(typeId, 2, 10, QLatin1Char('0'));
}

void LibraryTypeCollectionViewCell::fillDate(const QVariantMap &category)
{
    m_typeId = NSDictionaryExtension::intForKey(category, QStringLiteral("typeId"));
    m_typeName = localText(NSDictionaryExtension::stringForKey(category, QStringLiteral("typeName")));
    // Read from the file each time: the pictures are few and not worth the image cache.
    const QString path = platform::Bundle::main().pathForResource(pictureNameFor(m_typeId), QStringLiteral("jpg"));
    m_typeImageView->setImage(path.isEmpty() ? QImage() : QImage(path));
    m_typeLabel->setText(m_typeName);
}

void LibraryTypeCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    m_typeImageView->setImage(platform::imageNamed(QStringLiteral("book_cover_def.png")));
    m_typeLabel->setText(QLatin1String(""));
}

void LibraryTypeCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const QSizeF size = frame().size();
    m_typeImageView->setFrame(QRectF(0, 0, size.width(), std::max<qreal>(0, size.height() - kLabelHeight)));
    m_typeLabel->setFrame(QRectF(0, size.height() - kLabelHeight, size.width(), kLabelHeight));
}
