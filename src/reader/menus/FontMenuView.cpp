/*
 * Turns the three font buttons into relative size changes or a reset on the reader's model,
 * keeping no size of its own.
 */
#include "reader/menus/FontMenuView.h"

#include "platform/Log.h"
#include "reader/engine/ReaderViewModel.h"

FontMenuView::FontMenuView(const QRectF &frame, QWidget *parent)
    : SegmentBoard(frame, {QStringLiteral("A-"), QStringLiteral("A"), QStringLiteral("A+")}, false, 0, parent)
{
    segment()->setSelectedIndex(0);
}

void FontMenuView::chose(ReaderViewModel &model, quint64 index)
{
    switch (index) {
    case Smaller: model.changeFontSize(-kStep); break;
    case Reset: model.resetDefaultFontSize(); break;
    case Larger: model.changeFontSize(kStep); break;
    // An index outside the three items returns here, so it is neither applied nor logged.
    default: return;
    }
    Log::info(QStringLiteral("--------  fontSizeType = %1").arg(index));
}
