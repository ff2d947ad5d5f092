#pragma once
// The bar at the foot of a chapter directory list: two buttons side by side (left and
// right) or one wide button, each an icon over a title, and under the titles an
// optional size line. It draws what its model's look() gives and redraws on every
// change of the model's type or sizes; a tap goes to the model as "1", "2" or "3".

#include "platform/View.h"
#include "platform/reactive/Disposable.h"

class DirBottomOprateViewModel;
namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class DirBottomOprateView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 40;

    // The bar bound to `viewModel`, which must outlive it.
    static DirBottomOprateView *instanceWithViewModel(DirBottomOprateViewModel *viewModel);
    explicit DirBottomOprateView(QWidget *parent = nullptr);
    ~DirBottomOprateView() override;

    void bindViewModel(DirBottomOprateViewModel *viewModel);
    DirBottomOprateViewModel *viewModel() const { return m_viewModel; }

    // False on the oldest phones, whose bar has no room for the left size line.
    static bool greaterIOS6();

    // Tag 1 left, 2 right, 3 the wide button; any other tag sends nothing.
    void tapButton(int tag);

    platform::View *twoContainView() const { return m_twoContainView; }
    platform::View *oneContainView() const { return m_oneContainView; }
    platform::Button *leftButton() const { return m_leftButton; }
    platform::Button *rightButton() const { return m_rightButton; }
    platform::Button *oneButton() const { return m_oneButton; }
    platform::Label *leftTitleLabel() const { return m_leftTitleLabel; }
    platform::Label *rightTitleLabel() const { return m_rightTitleLabel; }
    platform::Label *oneTitleLabel() const { return m_oneTitleLabel; }
    platform::Label *leftSubTitleLabel() const { return m_leftSubTitleLabel; }
    platform::Label *rightSubTitleLabel() const { return m_rightSubTitleLabel; }

protected:
    void layoutSubviews() override;

private:
    void updateUI();

    DirBottomOprateViewModel *m_viewModel = nullptr;
    platform::reactive::Disposable m_typeObservation;
    platform::reactive::Disposable m_sizeObservation;
    platform::View *m_twoContainView;
    platform::Button *m_leftButton;
    platform::ImageView *m_leftIconImageView;
    platform::Label *m_leftTitleLabel;
    platform::Label *m_leftSubTitleLabel;
    platform::Button *m_rightButton;
    platform::ImageView *m_rightIconImageView;
    platform::Label *m_rightTitleLabel;
    platform::Label *m_rightSubTitleLabel;
    platform::View *m_splitLine;
    platform::View *m_oneContainView;
    platform::Button *m_oneButton;
    platform::ImageView *m_oneIconImageView;
    platform::Label *m_oneTitleLabel;
};
