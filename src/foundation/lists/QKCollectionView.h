#pragma once
// The collection form of QKTableView: pull-to-refresh and load-more attached from
// creation, driven by the screen's start callbacks.

#include "foundation/lists/QKRefreshList.h"

#include "platform/CollectionView.h"

class QKCollectionView : public QKRefreshList<platform::CollectionView> {
    Q_OBJECT
public:
    explicit QKCollectionView(const QRectF &frame = QRectF(),
                              std::unique_ptr<platform::CollectionViewLayout> layout = nullptr, QWidget *parent = nullptr)
        : QKRefreshList(frame, std::move(layout), parent)
    {
    }
};
