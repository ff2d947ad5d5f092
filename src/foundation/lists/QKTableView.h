#pragma once
// The table view most list screens are built on: pull-to-refresh and load-more are
// attached from creation (both enabled), driven by the screen's start callbacks.

#include "foundation/lists/QKRefreshList.h"

#include "platform/TableView.h"

class QKTableView : public QKRefreshList<platform::TableView> {
    Q_OBJECT
public:
    explicit QKTableView(const QRectF &frame = QRectF(), Style style = Style::Plain, QWidget *parent = nullptr)
        : QKRefreshList(frame, style, parent)
    {
    }
};
