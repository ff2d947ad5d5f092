#pragma once
// The comic reader menu's top bar: back on the left and, from the right edge inwards,
// share, comments (with the comment count's badge), download and collect. Its model asks
// the service for the comment count once per bar (HEAD, "X-Total-Count") and follows the
// comic's collected state through the detail page's action model. Back, comments, share
// and download go to the menu layer as signals; collect is the bar's own, and asks for a
// sign-in first. 64 points high, the buttons under the 20-point status bar.

#include "platform/Lifetime.h"
#include "platform/View.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"

#include <QList>

#include <memory>
#include <optional>

namespace platform {
class Button;
}
class ApiResponse;
class ComicsDetailActionViewModel;
class ComicsDetailModel;
class MenuBadgeView;

class ComicReaderTopActionMenuViewModel {
public:
    explicit ComicReaderTopActionMenuViewModel(std::shared_ptr<ComicsDetailModel> model);
    ~ComicReaderTopActionMenuViewModel();
    ComicReaderTopActionMenuViewModel(const ComicReaderTopActionMenuViewModel &) = delete;
    ComicReaderTopActionMenuViewModel &operator=(const ComicReaderTopActionMenuViewModel &) = delete;

    // The count an answer to the HEAD request gives; none for an answer that changes nothing.
    static std::optional<qint64> commentCountOf(const ApiResponse &response);

    const std::shared_ptr<ComicsDetailModel> &model() const { return m_model; }
    ComicsDetailActionViewModel *detailActionViewModel() const { return m_detailActionViewModel.get(); }
    const platform::reactive::Property<bool> &isMark() const { return m_isMark; }
    const platform::reactive::Property<qint64> &commentCount() const { return m_commentCount; }

    void loadCmtCount();
    void addComicToPocket();

private:
    void followPocket();

    std::shared_ptr<ComicsDetailModel> m_model;
    std::unique_ptr<ComicsDetailActionViewModel> m_detailActionViewModel;
    platform::reactive::Property<bool> m_isMark{false};
    platform::reactive::Property<qint64> m_commentCount{0};
    QList<platform::reactive::Disposable> m_subscriptions;
    platform::Lifetime m_lifetime;
};

class ComicReaderTopActionMenuView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 64;
    static constexpr qreal kButtonSide = 44;

    explicit ComicReaderTopActionMenuView(std::shared_ptr<ComicReaderTopActionMenuViewModel> viewModel,
                                          QWidget *parent = nullptr);
    ~ComicReaderTopActionMenuView() override;

    platform::Button *returnBtn() const { return m_returnBtn; }
    platform::Button *markBtn() const { return m_markBtn; }
    platform::Button *commentBtn() const { return m_commentBtn; }
    platform::Button *shareBtn() const { return m_shareBtn; }
    platform::Button *downloadBtn() const { return m_downloadBtn; }
    MenuBadgeView *badgeView() const { return m_badgeView; }

    // Collects the comic unless it is collected already, with whatever sign-in the user
    // has: a failed collect leaves the button as it was.
    void addComicToPocket();

Q_SIGNALS:
    void exitSignal();
    void commentSignal();
    void shareSignal();
    void downloadSignal();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ComicReaderTopActionMenuViewModel> m_viewModel;
    platform::Button *m_returnBtn = nullptr;
    platform::Button *m_markBtn = nullptr;
    platform::Button *m_commentBtn = nullptr;
    platform::Button *m_shareBtn = nullptr;
    platform::Button *m_downloadBtn = nullptr;
    MenuBadgeView *m_badgeView = nullptr;
    QList<platform::reactive::Disposable> m_bindings;
};
