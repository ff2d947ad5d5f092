#include "social/composer/PublicDynamicToolView.h"

#include "comments/model/CommentService.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "social/composer/PublicDynamicToolViewModel.h"

namespace {
const QString kPictureGlyph = QString(QChar(0xe905));
// The bar's own ground and its top line, as the comment bars have them: the form scrolls up
// to the bar and is cut there, so the bar must read as lying over it.
constexpr QColor kBarColor = Palette::grey(248);
} // namespace

PublicDynamicToolCollectionViewCell::PublicDynamicToolCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_iconBtn(new platform::Button)
{
    contentView()->setBackgroundColor(Qt::transparent);
    m_iconBtn->layer()->setMasksToBounds(true);
    m_iconBtn->layer()->setBorderWidth(hairline());
    m_iconBtn->layer()->setBorderColor(Palette::hairline);
    contentView()->addSubview(m_iconBtn);
    connect(m_iconBtn, &platform::Button::touchUpInside, this, [this] { myBtnPress(); });
}

void PublicDynamicToolCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    // Round: as wide as it is high, centred in the cell.
    const qreal side = bounds().height();
    m_iconBtn->setFrame(QRectF((bounds().width() - side) / 2, 0, side, side));
    m_iconBtn->layer()->setCornerRadius(side / 2);
}

void PublicDynamicToolCollectionViewCell::setIconWithText(const QFont &font, const QString &normalText,
                                                          const QColor &normalTextColor, const QString &highlightText,
                                                          const QColor &highlightTextColor, const QColor &bgColor)
{
    m_iconBtn->setTitleFont(font);
    m_iconBtn->setTitle(normalText);
    m_iconBtn->setTitleColor(normalTextColor);
    m_iconBtn->setTitle(highlightText, platform::Button::State::Highlighted);
    m_iconBtn->setTitleColor(highlightTextColor, platform::Button::State::Highlighted);
    m_iconBtn->setBackgroundColor(bgColor);
}

void PublicDynamicToolCollectionViewCell::setIconWithImage(const QImage &image, const QImage &highlightImage)
{
    m_iconBtn->setTitle(QString());
    m_iconBtn->setBackgroundColor(Qt::transparent);
    m_iconBtn->setImage(image);
    m_iconBtn->setImage(highlightImage, platform::Button::State::Highlighted);
}

void PublicDynamicToolCollectionViewCell::setNeedSelectWithText(bool needSelect, const QImage &selectedImage)
{
    m_isNeedSelectStatus = needSelect;
    if (needSelect)
        m_iconBtn->setImage(selectedImage, platform::Button::State::Selected);
}

void PublicDynamicToolCollectionViewCell::setNeedSelectWithText(bool needSelect, const QString &selectedText,
                                                                const QColor &selectedTextColor)
{
    m_isNeedSelectStatus = needSelect;
    if (needSelect) {
        m_iconBtn->setTitle(selectedText, platform::Button::State::Selected);
        m_iconBtn->setTitleColor(selectedTextColor, platform::Button::State::Selected);
    }
}

void PublicDynamicToolCollectionViewCell::prepareForReuse()
{
    m_isNeedSelectStatus = false;
    m_iconBtn->setSelected(false);
    m_iconBtn->setImage(QImage());
    m_iconBtn->setImage(QImage(), platform::Button::State::Highlighted);
    m_iconBtn->setImage(QImage(), platform::Button::State::Selected);
}

void PublicDynamicToolCollectionViewCell::myBtnPress()
{
    m_iconBtn->setSelected(m_isNeedSelectStatus && !m_iconBtn->isSelected());
    if (m_delegate)
        m_delegate->publicDynamicToolCollectionViewCellBtnPress(m_row, m_iconBtn->isSelected());
}

PublicDynamicToolView::PublicDynamicToolView(PublicDynamicToolViewModel *viewModel, QWidget *parent)
    : platform::View(parent), m_viewModel(viewModel)
{
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setItemSize(QSizeF(50, 40));
    layout->setSectionInset(platform::EdgeInsets{3, 10, 3, 10});
    layout->setMinimumLineSpacing(2);
    m_collectionView = new platform::CollectionView(QRectF(), std::move(layout));
    m_collectionView->registerClass<PublicDynamicToolCollectionViewCell>(PublicDynamicToolCollectionViewCell::kReuseIdentifier);
    m_collectionView->setBackgroundColor(Qt::transparent);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    setBackgroundColor(kBarColor);
    m_topLine = new platform::View;
    m_topLine->setBackgroundColor(Palette::hairline);
    addSubview(m_collectionView);
    addSubview(m_topLine);
}

QColor PublicDynamicToolView::barColor()
{
    return kBarColor;
}

void PublicDynamicToolView::layoutSubviews()
{
    m_collectionView->setFrame(bounds());
    m_topLine->setFrame(QRectF(0, 0, bounds().width(), hairline()));
}

platform::Button *PublicDynamicToolView::buttonAt(int index) const
{
    auto *cell = qobject_cast<PublicDynamicToolCollectionViewCell *>(m_collectionView->cellForItemAtIndexPath({0, index}));
    return cell ? cell->iconBtn() : nullptr;
}

void PublicDynamicToolView::setCellBtnSelect(int index, bool selected)
{
    if (platform::Button *button = buttonAt(index))
        button->setSelected(selected);
}

int PublicDynamicToolView::numberOfItemsInSection(platform::CollectionView *, int)
{
    return m_viewModel ? int(m_viewModel->dataArray().size()) : 0;
}

platform::CollectionViewCell *PublicDynamicToolView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                            const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<PublicDynamicToolCollectionViewCell *>(
        collectionView->dequeueReusableCell(PublicDynamicToolCollectionViewCell::kReuseIdentifier, indexPath));
    const QString name = m_viewModel->nameAt(indexPath.row);
    if (name == PublicDynamicToolViewModel::kFacial) {
        cell->setIconWithImage(CommentService::imageOfVIDiviWithNumber(8), QImage());
        cell->setNeedSelectWithText(true, IcomoonIcon::imageSizeColorOfKeyboardOFont(QSizeF(30, 30), Palette::textGrey, 16));
    } else if (name == PublicDynamicToolViewModel::kImage) {
        cell->setIconWithText(IcomoonIcon::iconFontWithSize(16), kPictureGlyph, Qt::white, kPictureGlyph, Qt::white,
                              QColor(252, 135, 11));
    } else if (name == PublicDynamicToolViewModel::kAbout) {
        cell->setIconWithText(AppFont::hyQiHei(20), QStringLiteral("@"), Qt::white, QStringLiteral("@"), Qt::white,
                              QColor(18, 130, 254));
    } else if (name == PublicDynamicToolViewModel::kTitle) {
        cell->setIconWithText(AppFont::hyQiHei(20), QStringLiteral("#"), Qt::white, QStringLiteral("#"), Qt::white,
                              QColor(137, 196, 4));
    }
    cell->setDelegate(this);
    cell->setRow(indexPath.row);
    return cell;
}

void PublicDynamicToolView::publicDynamicToolCollectionViewCellBtnPress(int index, bool isSelected)
{
    if (m_viewModel)
        m_viewModel->cellPress(index, isSelected);
}
