#include "detail/phone/NovelDetailActionPayCollectionViewCell.h"

#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"

NovelDetailActionPayCollectionViewCell::NovelDetailActionPayCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_selectView(new platform::View), m_nameLabel(new platform::Label)
{
    m_selectView->layer()->setCornerRadius(3);
    m_selectView->setBackgroundColor(Qt::white);
    m_nameLabel->setFont(AppFont::hyQiHei(13));
    m_nameLabel->setTextColor(Palette::textDark);
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    // A tap anywhere on the amount chooses it: the parts leave the touch to the cell.
    m_selectView->setUserInteractionEnabled(false);
    m_nameLabel->setUserInteractionEnabled(false);
    m_selectView->addSubview(m_nameLabel);
    contentView()->addSubview(m_selectView);
}

NovelDetailActionPayCollectionViewCell::~NovelDetailActionPayCollectionViewCell()
{
    m_subscription.dispose();
}

void NovelDetailActionPayCollectionViewCell::setLevel(qint64 level)
{
    m_level = level;
    refreshMark();
}

void NovelDetailActionPayCollectionViewCell::bindViewModel(const std::shared_ptr<NovelDetailViewModel> &viewModel)
{
    if (m_bound || !viewModel)
        return;
    m_bound = true;
    m_viewModel = viewModel;
    QPointer<NovelDetailActionPayCollectionViewCell> self(this);
    m_subscription = viewModel->payLevelSignal().subscribe([self](qint64 chosen) {
        if (!self)
            return;
        self->m_chosen = chosen;
        self->refreshMark();
    });
}

void NovelDetailActionPayCollectionViewCell::refreshMark()
{
    selectOn(m_bound && m_level >= 0 && m_chosen == m_level);
}

void NovelDetailActionPayCollectionViewCell::selectOn(bool on)
{
    m_on = on;
    m_selectView->setBackgroundColor(on ? QColor(190, 190, 190) : QColor(Qt::white));
}

void NovelDetailActionPayCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    m_level = -1;
    refreshMark();
}

void NovelDetailActionPayCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    m_selectView->setFrame(bounds.adjusted(4, 2, -4, -2));
    m_nameLabel->setFrame(m_selectView->bounds());
}
