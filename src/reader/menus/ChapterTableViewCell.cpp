/*
 * Builds and lays out two reusable list views, a chapter row and a volume header, that share one
 * placement for the check button. The owner shows or hides the button with enableSelect(), which
 * moves the title's left edge held in m_headerConstraint and lays out again at once. The checked
 * state is kept in the button alone, so the setters and getters go straight to it.
 */
#include "reader/menus/ChapterTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/SelectionTick.h"
#include "platform/Button.h"
#include "platform/Label.h"

namespace {
constexpr qreal kStatusWidth = 70;

QRectF tickFrame(const QRectF &box)
{
    return QRectF(SelectionTick::kLeft, (box.height() - SelectionTick::kSide) / 2, SelectionTick::kSide, SelectionTick::kSide);
}
} // namespace

ChapterTableViewCell::ChapterTableViewCell(const QString &identifier, QWidget *parent)
    : platform::TableViewCell(identifier, parent)
{
    setBackgroundColor(Qt::white);
    m_titleLabel = new platform::Label(contentView());
    m_titleLabel->setFont(AppFont::hyQiHei(15));
    m_statusLabel = new platform::Label(contentView());
    m_statusLabel->setFont(AppFont::hyQiHei(12));
    m_statusLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_selectBtn = SelectionTick::make(contentView());
    // Called last because it uses all three child views. A new cell so starts with the same
    // colours and empty status as a recycled one.
    prepareForReuse();
}

void ChapterTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const QRectF box = contentView()->bounds();
    m_selectBtn->setFrame(tickFrame(box));
    m_statusLabel->setFrame(QRectF(box.width() - 15 - kStatusWidth, 0, kStatusWidth, box.height()));
    // The title ends 5 points before the status column. With the button hidden and a box 320 wide,
    // the column starts at 320 - 15 - 70 = 235 and the title gets 235 - 20 - 5 = 210. qMax keeps a
    // narrow box from giving a negative width.
    m_titleLabel->setFrame(
        QRectF(m_headerConstraint, 0, qMax<qreal>(0, m_statusLabel->frame().left() - m_headerConstraint - 5), box.height()));
}

void ChapterTableViewCell::enableSelect(bool enable)
{
    m_selectBtn->setHidden(!enable);
    m_headerConstraint = enable ? SelectionTick::kTextLeft : 20;
    layoutSubviews();
}

void ChapterTableViewCell::setDownloadSelected(bool selected)
{
    m_selectBtn->setSelected(selected);
}

bool ChapterTableViewCell::downloadSelected() const
{
    return m_selectBtn->isSelected();
}

// The title text and the enableSelect() state are not reset here, so whoever dequeues a cell sets
// them.
void ChapterTableViewCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    m_titleLabel->setTextColor(Qt::black);
    m_statusLabel->setTextColor(Palette::textLight);
    m_statusLabel->setText(QString());
    m_article = Article();
    m_selectBtn->setSelected(false);
}

VolumeHeaderView::VolumeHeaderView(const QString &identifier, QWidget *parent)
    : platform::TableViewHeaderFooterView(identifier, parent)
{
    setBackgroundColor(Palette::screenGrey);
    m_titleLabel = new platform::Label(contentView());
    m_titleLabel->setFont(AppFont::hyQiHei(14));
    m_titleLabel->setTextColor(Palette::textGrey);
    m_selectBtn = SelectionTick::make(contentView());
    addGestureRecognizer(new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer *) {
            // m_delegate is read at tap time, so it can be set after construction; without one the
            // tap does nothing.
            if (m_delegate)
                m_delegate->tapVolumeHeaderView(this);
        },
        this));
}

void VolumeHeaderView::layoutSubviews()
{
    TableViewHeaderFooterView::layoutSubviews();
    const QRectF box = contentView()->bounds();
    m_selectBtn->setFrame(tickFrame(box));
    m_titleLabel->setFrame(QRectF(m_headerConstraint, 0, qMax<qreal>(0, box.width() - m_headerConstraint - 10), box.height()));
}

void VolumeHeaderView::enableSelect(bool enable)
{
    m_selectBtn->setHidden(!enable);
    m_headerConstraint = enable ? SelectionTick::kTextLeft : 10;
    layoutSubviews();
}

void VolumeHeaderView::setDownloadSelected(bool selected)
{
    m_selectBtn->setSelected(selected);
}

bool VolumeHeaderView::downloadSelected() const
{
    return m_selectBtn->isSelected();
}

// Clears the tick only: title, chapter and delegate last until they are set again.
void VolumeHeaderView::prepareForReuse()
{
    m_selectBtn->setSelected(false);
}
