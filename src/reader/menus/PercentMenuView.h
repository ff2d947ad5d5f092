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
class MenuSlider;
class PercentMenuViewModel;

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
