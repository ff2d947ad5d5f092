#pragma once
// The menu the reader shows instead of the common menu while auto page-turning is on:
// a panel at the bottom with one momentary segmented control ("减速-" one second longer,
// "停止自动阅读", "加速+" one second shorter) and the page-turn interval in seconds as the
// reader settings store it. A tap outside the panel slides it down out of sight over
// 0.2 s and then closes the menu; auto page-turning goes on. Phone and tablet alike.

#include "foundation/widgets/QKSegmenView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <memory>

namespace platform {
class Label;
class TapGestureRecognizer;
class View;
} // namespace platform
class ReaderViewModel;

class AutoReaderMenuViewController : public platform::ViewController, public QKSegmenViewDelegate {
    Q_OBJECT
public:
    enum Segment : quint64 { Slower = 0, Stop = 1, Faster = 2 };
    static constexpr qreal kPanelHeight = 104;
    static constexpr double kHideSeconds = 0.2;

    static AutoReaderMenuViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel);
    explicit AutoReaderMenuViewController(std::shared_ptr<ReaderViewModel> viewModel);
    ~AutoReaderMenuViewController() override;

    platform::Label *speedLabel() const { return m_speedLabel; }
    QKSegmenView *segmented() const { return m_segmented; }
    platform::View *containerView() const { return m_containerView; }
    // How far the panel's bottom sits below the view's bottom: 0 in place, 104 hidden.
    qreal bottonConstraint() const { return m_bottonConstraint; }
    double seconds() const { return m_seconds; }
    ReaderViewModel *readerViewModel() const { return m_readerViewModel.get(); }

    void tapView();
    void segmentViewDidSelected(quint64 index) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QRectF panelFrame(qreal bottomOffset) const;

    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    platform::Label *m_speedLabel = nullptr;
    QKSegmenView *m_segmented = nullptr;
    platform::View *m_containerView = nullptr;
    platform::TapGestureRecognizer *m_tapGestureRecognizer = nullptr;
    qreal m_bottonConstraint = 0;
    double m_seconds = 10;
    bool m_menuHide = false;
    platform::reactive::Disposable m_intervalBinding;
};
