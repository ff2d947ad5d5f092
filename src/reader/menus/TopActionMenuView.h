#pragma once
// The strip at the top of the reader menu: back on the left; refresh, comments (with
// the badge of the comment count), bookmark and download on the right. A local text
// book has no comments and cannot be downloaded: its bar shows back, refresh and
// bookmark only. Every tap goes to the owner as a signal. 64 points high; the buttons
// fill its lower 44 points, under the status bar.

#include "platform/View.h"
#include "platform/reactive/Disposable.h"

#include <memory>

namespace platform {
class Button;
}
class MenuBadgeView;
class TopActionMenuViewModel;

class TopActionMenuView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 64;
    static constexpr qreal kButtonSide = 44;

    explicit TopActionMenuView(std::shared_ptr<TopActionMenuViewModel> viewModel, QWidget *parent = nullptr);
    ~TopActionMenuView() override;

    bool isLocalNovel() const { return m_localNovel; }
    platform::Button *returnBtn() const { return m_returnBtn; }
    platform::Button *refreshBtn() const { return m_refreshBtn; }
    platform::Button *commentBtn() const { return m_commentBtn; }
    platform::Button *bookmarkBtn() const { return m_bookmarkBtn; }
    platform::Button *downloadBtn() const { return m_downloadBtn; }
    MenuBadgeView *badgeView() const { return m_badgeView; }

    static platform::Button *createButtonWithNormalImage(const QString &normal, const QString &selected, QWidget *parent);

Q_SIGNALS:
    void exitSignal();
    void refreshSignal();
    void commentSignal();
    void bookmarkSignal();
    void downloadSignal();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<TopActionMenuViewModel> m_viewModel;
    bool m_localNovel = false;
    platform::Button *m_returnBtn = nullptr;
    platform::Button *m_refreshBtn = nullptr;
    platform::Button *m_commentBtn = nullptr;
    platform::Button *m_bookmarkBtn = nullptr;
    platform::Button *m_downloadBtn = nullptr;
    MenuBadgeView *m_badgeView = nullptr;
    platform::reactive::Disposable m_countBinding;
};
