#pragma once
// The reader's settings board: brightness, colour themes, page-turn mode, font size and
// the other modes, stacked. The tablet form is a full-width board 277 points high in the
// menu's board slot; the phone form (ReaderSettingMenuViewControllerPhone) fills the
// 305 by 200 popover. The boards are made anew with every board, so each opens from
// the stored settings; the font, page-turn and other-modes boards act on the reader's
// view model, the others on the shared settings.

#include "platform/ViewController.h"

#include <memory>

namespace platform {
class View;
}
class BrightnessViewHD;
class ColorMenuView;
class FlipTypeMenuView;
class FontMenuView;
class OtherReadModelMenuView;
class ReaderViewModel;

class ReaderSettingMenuViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 277;
    // The boards' rows from the top: a gap above each, side margins.
    struct Rows {
        qreal margin;
        qreal gap;
        qreal brightness;
        qreal colour;
        qreal flip;
        qreal font;
        qreal other;
    };

    static ReaderSettingMenuViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel);
    explicit ReaderSettingMenuViewController(std::shared_ptr<ReaderViewModel> viewModel);

    ReaderViewModel *readerViewModel() const { return m_readerViewModel.get(); }
    // The tablet board's stretched background; none on the phone.
    platform::View *bgView() const { return m_bgView; }
    BrightnessViewHD *brightnessView() const { return m_brightnessView; }
    ColorMenuView *colorMenuView() const { return m_colorMenuView; }
    FlipTypeMenuView *flipTypeMenuView() const { return m_flipTypeMenuView; }
    FontMenuView *fontMenuView() const { return m_fontMenuView; }
    OtherReadModelMenuView *otherReadModelMenuView() const { return m_otherReadModelMenuView; }

protected:
    ReaderSettingMenuViewController(std::shared_ptr<ReaderViewModel> viewModel, bool tablet);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    bool m_tablet = true;
    Rows m_rows;
    platform::View *m_bgView = nullptr;
    BrightnessViewHD *m_brightnessView = nullptr;
    ColorMenuView *m_colorMenuView = nullptr;
    FlipTypeMenuView *m_flipTypeMenuView = nullptr;
    FontMenuView *m_fontMenuView = nullptr;
    OtherReadModelMenuView *m_otherReadModelMenuView = nullptr;
};

class ReaderSettingMenuViewControllerPhone : public ReaderSettingMenuViewController {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 305;
    static constexpr qreal kHeight = 200;

    static ReaderSettingMenuViewControllerPhone *instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel);
    explicit ReaderSettingMenuViewControllerPhone(std::shared_ptr<ReaderViewModel> viewModel)
        : ReaderSettingMenuViewController(std::move(viewModel), false)
    {
    }
};
