#pragma once
// What the phone detail page's action dialogs share: a card 0.8 of the layer's width,
// centred over a dimmed layer, with a title on top and the buttons along the bottom;
// the page's view model; the close that goes through the view model; and the close a
// success schedules 2 s later. That later close belongs to the dialog: it is dropped
// when the dialog has gone or is no longer the one shown, so it never closes a dialog
// opened meanwhile.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QList>

#include <memory>

class NovelDetailViewModel;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class NovelDetailActionDialog : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr double kCloseDelaySeconds = 2.0;
    static constexpr qreal kWidthShare = 0.8;
    static constexpr qreal kTitleHeight = 44;
    static constexpr qreal kButtonRowHeight = 44;

    ~NovelDetailActionDialog() override;

    NovelDetailViewModel *novelDetailViewModel() const { return m_viewModel.get(); }
    platform::View *mainView() const { return m_mainView; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *closeBtn() const { return m_closeBtn; }
    // None on a dialog whose rows act themselves (the pocket chooser).
    platform::Button *sureBtn() const { return m_sureBtn; }
    // The card's width: 0.8 of the layer's.
    qreal cellWidth() const;
    // Where the card stands above its place in the layout (negative: raised).
    qreal hOffset() const { return m_hOffset; }

    // Asks the view model to close the action layer, while this dialog is the one shown.
    void closeSelf();
    bool isClosePending() const { return m_closePending; }

protected:
    NovelDetailActionDialog(std::shared_ptr<NovelDetailViewModel> viewModel, bool withSureButton, QObject *parent);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Lays the dialog's own views out in the card between title and buttons, starting
    // at `top`, for a card `width` wide; answers the height they take.
    virtual qreal layoutContent(qreal width, qreal top) = 0;
    virtual void tapCloseBtn();
    virtual void tapSureBtn() {}

    // closeSelf once kCloseDelaySeconds have passed, unless the dialog went meanwhile.
    void closeSelfLater();
    void setSureEnabled(bool enabled);
    void setHOffset(qreal offset);
    const std::shared_ptr<NovelDetailViewModel> &viewModel() const { return m_viewModel; }
    void keep(platform::reactive::Disposable subscription) { m_subscriptions << std::move(subscription); }
    // The texts of the two buttons (normal state), localised.
    void setButtonTitles(const QString &sure, const QString &close);

private:
    std::shared_ptr<NovelDetailViewModel> m_viewModel;
    QList<platform::reactive::Disposable> m_subscriptions;
    platform::View *m_dimView = nullptr;
    platform::View *m_mainView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_closeBtn = nullptr;
    platform::Button *m_sureBtn = nullptr;
    bool m_withSureButton;
    bool m_closePending = false;
    qreal m_hOffset = 0;
};
