#pragma once
// The sizes the tablet's popup cards share, in points. The detail page's cards and the
// comment popups have a title row across the top, their content under it and a row of
// buttons near the bottom edge; the editor and password cards have taller buttons.

#include <QRectF>

struct TabletPopupMetrics {
    // The wide cards: the comment popups and the introduction editor.
    static constexpr qreal kWideWidth = 480;
    // The narrow ones: the bounty and the score cards.
    static constexpr qreal kNarrowWidth = 340;

    // The title row, kTitleInset in from the sides.
    static constexpr qreal kTitleInset = 10;
    static constexpr qreal kTitleTop = 8;
    static constexpr qreal kTitleHeight = 34;
    // Where the content starts, under the title row.
    static constexpr qreal kContentTop = 46;
    // Inputs and button rows stand this far in from the sides.
    static constexpr qreal kMargin = 20;
    // The inputs end this far above the bottom edge, over the buttons.
    static constexpr qreal kInputsBottom = 60;

    // The buttons: this high, their tops this far above the bottom edge, this far apart.
    static constexpr qreal kButtonHeight = 36;
    static constexpr qreal kButtonsTopFromBottom = 48;
    static constexpr qreal kButtonGap = 10;
    // The editor and password cards' buttons.
    static constexpr qreal kEditorButtonHeight = 40;

    static constexpr QRectF titleFrame(qreal cardWidth)
    {
        return QRectF(kTitleInset, kTitleTop, cardWidth - 2 * kTitleInset, kTitleHeight);
    }
};
