#include "reader/menus/SegmentBoard.h"

#include "foundation/values/Palette.h"
#include "shell/LocaleService.h"

SegmentBoard::SegmentBoard(const QRectF &frame, const QStringList &titles, bool needSelect, qreal bottomInset, QWidget *parent)
    : platform::View(frame, parent), m_bottomInset(bottomInset)
{
    setBackgroundColor(kBackground);
    QStringList shown;
    for (const QString &title : titles)
        shown << localText(title);
    m_segment = new QKSegmenView(bounds(), shown, this);
    m_segment->setIsNeedSelect(needSelect);
    m_segment->setNormalColor(Qt::white);
    m_segment->setTintColor(Palette::markOrange);
    m_segment->setBackgroundColor(kBackground);
    m_segment->setLeftRightMargin(0);
    m_segment->setBorderLineColor(QColor::fromRgbF(1, 1, 1, 0.2));
    m_segment->setDelegate(this);
    layoutSubviews();
}

void SegmentBoard::layoutSubviews()
{
    // One point wider on each side, so the outer hairlines fall outside the board.
    const QRectF box = bounds();
    m_segment->setFrame(QRectF(-1, 0, box.width() + 2, qMax<qreal>(0, box.height() - m_bottomInset)));
    m_segment->setItemHeight(m_segment->frame().height());
}

void SegmentBoard::segmentViewDidSelected(quint64 index)
{
    if (m_readerViewModel)
        chose(*m_readerViewModel, index);
}
