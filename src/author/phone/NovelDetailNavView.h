#pragma once
// A grey band with a hairline along its top and one along its bottom: the spacer above
// and below a novel's directory. Either line can be hidden.

#include "platform/View.h"

class NovelDetailNavView : public platform::View {
    Q_OBJECT
public:
    explicit NovelDetailNavView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    platform::View *line1View() const { return m_line1View; }
    platform::View *line2View() const { return m_line2View; }

protected:
    void layoutSubviews() override;

private:
    platform::View *m_line1View;
    platform::View *m_line2View;
};
