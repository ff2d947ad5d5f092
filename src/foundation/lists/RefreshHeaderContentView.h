#pragma once
// What the pull-to-refresh header shows: a status text over a grey spinner. Normal
// reads "下拉刷新", ready "释放更新" (the spinner already turning, unseen), loading
// shows the spinner alone, closing clears the text.

#include "platform/PullToRefreshView.h"

namespace platform {
class ActivityIndicatorView;
class Label;
} // namespace platform

class RefreshHeaderContentView : public platform::PullToRefreshContentView {
    Q_OBJECT
public:
    explicit RefreshHeaderContentView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    platform::Label *statusLabel() const { return m_statusLabel; }
    platform::ActivityIndicatorView *activityView() const { return m_activityView; }

    void setState(int state) override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_statusLabel;
    platform::ActivityIndicatorView *m_activityView;
};
