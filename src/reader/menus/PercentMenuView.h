#pragma once
// The progress board: a title strip (percent and chapter or book name) over a 44-point
// strip with "上一章", the slider and "下一章". The slider reports every move to the
// model and commits on release inside itself; a release outside commits nothing. 103
// points high, laid directly on the bottom bar.

#include "platform/View.h"
#include "platform/reactive/Disposable.h"

#include <QImage>

#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
}
class PercentMenuViewModel;

// A horizontal slider from 0 to 1 with a picture for the track it has passed and one for
// its thumb. A press on the track moves the thumb there; while enabled, every move
// changes the value and tells valueChanged; the release tells touchUpInside only when
// the finger lifts inside the slider.
class MenuSlider : public platform::View {
    Q_OBJECT
public:
    explicit MenuSlider(QWidget *parent = nullptr);
    double value() const { return m_value; }
    // Moves the thumb without telling valueChanged.
    void setValue(double value);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isTracking() const { return m_tracking; }
    // The thumb's centre in the slider's points, for a value.
    QPointF thumbCentreFor(double value) const;

Q_SIGNALS:
    void valueChanged(double value);
    void touchUpInside();

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double valueAt(qreal x) const;
    void moveTo(qreal x);

    double m_value = 0;
    bool m_enabled = true;
    bool m_tracking = false;
    QImage m_minimumTrack;
    QImage m_thumb;
};

class PercentMenuView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 103;

    PercentMenuView(const QRectF &frame, std::shared_ptr<PercentMenuViewModel> viewModel, QWidget *parent = nullptr);
    ~PercentMenuView() override;

    platform::Label *tipsLabel() const { return m_tipsLabel; }
    platform::View *containView() const { return m_containView; }
    MenuSlider *slider() const { return m_slider; }
    platform::Button *prevBtn() const { return m_prevBtn; }
    platform::Button *nextBtn() const { return m_nextBtn; }
    PercentMenuViewModel *percentMenuViewModel() const { return m_viewModel.get(); }

    void tap(platform::Button *sender);
    void sliderValueChanged(MenuSlider *slider);
    void sliderDragUp(MenuSlider *slider);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<PercentMenuViewModel> m_viewModel;
    platform::Label *m_tipsLabel = nullptr;
    platform::View *m_containView = nullptr;
    platform::ImageView *m_whiteSplitView = nullptr;
    MenuSlider *m_slider = nullptr;
    platform::Button *m_prevBtn = nullptr;
    platform::Button *m_nextBtn = nullptr;
    QList<platform::reactive::Disposable> m_bindings;
};
