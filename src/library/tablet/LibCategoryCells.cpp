#include "library/tablet/LibCategoryCells.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Bundle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

LibCategoryLeftCollectionViewCell::LibCategoryLeftCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_titleLabel(new platform::Label),
      m_bgImageView(new platform::View)
{
    setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(AppFont::hyQiHei(16));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_bgImageView->setBackgroundColor(QColor(255, 255, 255, 46));
    m_bgImageView->layer()->setCornerRadius(8);
    m_bgImageView->layer()->setMasksToBounds(true);
    contentView()->addSubview(m_bgImageView);
    contentView()->addSubview(m_titleLabel);
}

void LibCategoryLeftCollectionViewCell::configCellData(const QString &name, bool isSelected)
{
    m_titleLabel->setText(localText(name));
    m_bgImageView->setVisible(!isSelected);
}

void LibCategoryLeftCollectionViewCell::layoutSubviews()
{
    contentView()->setFrame(bounds());
    m_bgImageView->setFrame(bounds());
    m_titleLabel->setFrame(bounds());
}

LibCategoryTypeCollectionViewCell::LibCategoryTypeCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_titleLabel(new platform::Label),
      m_coverImageView(new platform::ImageView)
{
    setBackgroundColor(Palette::bandGrey);
    m_titleLabel->setFont(AppFont::hyQiHei(16));
    m_titleLabel->setTextColor(Qt::black); // the system's dark text
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_coverImageView->layer()->setMasksToBounds(true);
    contentView()->addSubview(m_coverImageView);
    contentView()->addSubview(m_titleLabel);
}

QString LibCategoryTypeCollectionViewCell::pictureNameFor(qint64 typeId)
{
    return QStringLiteral("fenlei_%1").arg(qint16(typeId), 2, 10, QLatin1Char('0'));
}

void LibCategoryTypeCollectionViewCell::configCellData(const QString &name, const QString &pictureName)
{
    m_titleLabel->setText(localText(name));
    const QString path = platform::Bundle::main().pathForResource(pictureName, QStringLiteral("jpg"));
    m_coverImageView->setImage(path.isEmpty() ? QImage() : QImage(path));
}

void LibCategoryTypeCollectionViewCell::layoutSubviews()
{
    const QSizeF size = frame().size();
    contentView()->setFrame(bounds());
    const qreal side = std::max<qreal>(0, std::min(size.width() - 20, size.height() - 50));
    m_coverImageView->setFrame(QRectF((size.width() - side) / 2, 12, side, side));
    // A circle: the corners are half the picture's width.
    m_coverImageView->layer()->setCornerRadius(side / 2);
    m_titleLabel->setFrame(QRectF(0, size.height() - 34, size.width(), 24));
}
