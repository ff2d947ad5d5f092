#pragma once
// The font-size board: "A-", "A", "A+" as momentary buttons; a step of half a point
// smaller or larger, or back to the default. The reader's settings keep the size within
// its one range and the page follows at once.

#include "reader/menus/SegmentBoard.h"

class FontMenuView : public SegmentBoard {
    Q_OBJECT
public:
    enum Item : quint64 { Smaller = 0, Reset = 1, Larger = 2 };
    static constexpr double kStep = 0.5;

    explicit FontMenuView(const QRectF &frame = {}, QWidget *parent = nullptr);

protected:
    void chose(ReaderViewModel &model, quint64 index) override;
};
