#pragma once
// The progress board: the position bubble over a 44-point bar with "上一话", the picture
// slider and "下一话". Moving the slider moves the stored position at once; lifting the
// finger inside it redraws the reader. 103 points high, laid on the bottom bar.

#include "platform/View.h"
#include "platform/reactive/Disposable.h"

#include <QList>

#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
}
class ComicPercentMenuViewModel;
class MenuSlider;

class ComicPercentMenuView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 103;
    enum Tag { PreviousTag = 1, NextTag = 2 };

    ComicPercentMenuView(const QRectF &frame, std::shared_ptr<ComicPercentMenuViewModel> viewModel,
                         QWidget *parent = nullptr);
    ~ComicPercentMenuView() override;

    ComicPercentMenuViewModel *percentMenuViewModel() const { return m_viewModel.get(); }
    platform::Label *tipsLabel() const { return m_tipsLabel; }
    platform::View *containView() const { return m_containView; }
    platform::Button *prevBtn() const { return m_prevBtn; }
    platform::Button *nextBtn() const { return m_nextBtn; }
    MenuSlider *slider() const { return m_slider; }

    void tap(platform::Button *sender);
    void sliderValueChanged();
    void sliderDragUp();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ComicPercentMenuViewModel> m_viewModel;
    platform::Label *m_tipsLabel = nullptr;
    platform::View *m_containView = nullptr;
    platform::Button *m_prevBtn = nullptr;
    platform::Button *m_nextBtn = nullptr;
    MenuSlider *m_slider = nullptr;
    platform::ImageView *m_whiteSplitView = nullptr;
    QList<platform::reactive::Disposable> m_bindings;
};
