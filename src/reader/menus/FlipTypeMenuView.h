#pragma once
// The page-turn board: "仿真", "左右", "自动阅读", "上下", "无动画". Four items choose a
// page-turn type (stored by the reader's settings); "自动阅读" starts automatic page
// turning and leaves the stored type as it is. The chosen item stays marked.

#include "reader/menus/SegmentBoard.h"

#include <optional>

class FlipTypeMenuView : public SegmentBoard {
    Q_OBJECT
public:
    enum Item : quint64 { Curl = 0, LeftRight = 1, AutoRead = 2, UpDown = 3, NoAnimation = 4 };

    // The item marked for a stored page-turn type (types this board cannot choose mark
    // the first item).
    static quint64 itemForType(qint64 type);
    // The type an item chooses; none for "自动阅读".
    static std::optional<qint64> typeForItem(quint64 item);

    // `currentType` is the stored page-turn type.
    explicit FlipTypeMenuView(qint64 currentType, const QRectF &frame = {}, QWidget *parent = nullptr);

protected:
    void chose(ReaderViewModel &model, quint64 index) override;
};
