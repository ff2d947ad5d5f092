/*
 * Maps between stored page-turn types and the items of a five-part segment board, and turns a
 * chosen item into a call on the reader's model. The two mappings must change together, since one
 * marks the item at creation and the other acts on a tap.
 */
#include "reader/menus/FlipTypeMenuView.h"

#include "reader/engine/ReaderViewModel.h"

FlipTypeMenuView::FlipTypeMenuView(qint64 currentType, const QRectF &frame, QWidget *parent)
    : SegmentBoard(frame,
                   {QStringLiteral("仿真"), QStringLiteral("左右"), QStringLiteral("自动阅读"), QStringLiteral("上下"),
                    QStringLiteral("无动画")},
                   true, 1, parent)
{
    segment()->setSelectedIndex(itemForType(currentType));
}

quint64 FlipTypeMenuView::itemForType(qint64 type)
{
    switch (type) {
    case ReaderViewModel::LeftRight: return LeftRight;
    case ReaderViewModel::Scroll: return UpDown;
    case ReaderViewModel::NoAnimation: return NoAnimation;
    // PageCurl ends here too, along with unknown stored values.
    default: return Curl;
    }
}

std::optional<qint64> FlipTypeMenuView::typeForItem(quint64 item)
{
    switch (item) {
    // An empty result is what sends chose() to startAutoFlip() instead of a type change.
    case AutoRead: return std::nullopt;
    case LeftRight: return ReaderViewModel::LeftRight;
    case UpDown: return ReaderViewModel::Scroll;
    case NoAnimation: return ReaderViewModel::NoAnimation;
    default: return ReaderViewModel::PageCurl;
    }
}

void FlipTypeMenuView::chose(ReaderViewModel &model, quint64 index)
{
    if (const std::optional<qint64> type = typeForItem(index))
        model.changePagerFlipType(*type);
    else
        model.startAutoFlip();
}
