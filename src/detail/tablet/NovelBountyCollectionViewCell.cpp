#include "detail/tablet/NovelBountyCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {
constexpr qreal kMark = 14;
const QColor kYellow = QColor::fromRgbF(1, 1, 0);
} // namespace

NovelBountyCollectionViewCell::NovelBountyCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_markView(new platform::View), m_nameLabel(new platform::Label)
{
    m_markView->layer()->setCornerRadius(kMark / 2);
    m_markView->setBackgroundColor(Qt::white);
    m_nameLabel->setFont(AppFont::hyQiHei(15));
    m_nameLabel->setTextColor(kYellow);
    contentView()->addSubview(m_markView);
    contentView()->addSubview(m_nameLabel);
}

void NovelBountyCollectionViewCell::configCellData(const QString &text, bool isSelected)
{
    m_chosen = isSelected;
    m_nameLabel->setText(localText(text));
    m_markView->setBackgroundColor(isSelected ? kYellow : QColor(Qt::white));
}

void NovelBountyCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    m_markView->setFrame(QRectF(6, (bounds.height() - kMark) / 2, kMark, kMark));
    m_nameLabel->setFrame(QRectF(6 + kMark + 8, 0, bounds.width() - kMark - 20, bounds.height()));
}
