#pragma once
// A row of equal segments, one of them selected: a tap on a segment selects it and, when
// the selection changed, signals the new index. Setting the index from code signals
// nothing, as on the phone.

#include "platform/View.h"

#include <QColor>
#include <QList>
#include <QStringList>

namespace platform {

class Button;

class SegmentedControl : public View {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList &titles = {}, QWidget *parent = nullptr);

    void setSelectedSegmentIndex(int index);
    void setTintColor(const QColor &color);
    void setFont(const QFont &font);
    // The segment's button, for tests that tap it.
    Button *segmentButton(int index) const { return m_segments.value(index); }

Q_SIGNALS:
    void valueChanged(int index);

protected:
    void layoutSubviews() override;
    void drawContent(QPainter &painter) override;

private:
    void restyle();

    QList<Button *> m_segments;
    int m_selected = -1;
    QColor m_tint{38, 120, 196};
};

} // namespace platform
