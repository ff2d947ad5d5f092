#pragma once
// A list view with pull-to-refresh and load-more attached: the screen switches either
// on or off, hands over start callbacks that begin its requests, and tells the view to
// finish once the answer has been applied. The table and collection forms share this.

#include "foundation/lists/OPHTableController.h"

#include "platform/Dispatch.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>

template <class ListView>
class QKRefreshList : public ListView, public OPHTableControllerDelegate {
public:
    using Callback = std::function<void()>;

    template <class... Args>
    requires std::is_constructible_v<ListView, Args &&...>
    explicit QKRefreshList(Args &&...args) : ListView(std::forward<Args>(args)...)
    {
        m_tableController = std::make_unique<OPHTableController>(this, this);
    }
    ~QKRefreshList() override { m_tableController.reset(); }

    bool enableRefresh() const { return m_enableRefresh; }
    void setEnableRefresh(bool enable) { m_enableRefresh = enable; }
    bool enableLoadMore() const { return m_enableLoadMore; }
    void setEnableLoadMore(bool enable) { m_enableLoadMore = enable; }
    OPHTableController *tableController() const { return m_tableController.get(); }

    void setWhenRefreshStart(Callback callback) { m_whenRefreshStart = std::move(callback); }
    void setWhenRefreshFinish(Callback callback) { m_whenRefreshFinish = std::move(callback); }
    void setWhenLoadMoreStart(Callback callback) { m_whenLoadMoreStart = std::move(callback); }
    void setWhenLoadMoreFinish(Callback callback) { m_whenLoadMoreFinish = std::move(callback); }
    bool hasPendingLoadMore() const { return bool(m_loadMoreCompletionBlock); }

    // A refresh the user did not pull; runs the start callback whatever enableRefresh says.
    void startLoadingAndExpand(bool expand, bool animated)
    {
        if (auto *control = m_tableController->pullToRefreshView())
            control->startLoading(expand, animated);
    }

    // Both finishes may be called from any thread; they act on the main one, in call order.
    void finishLoading()
    {
        onMain([](QKRefreshList *self) { self->m_tableController->pullToRefreshFinishLoading(); });
    }
    void finishLoadMore()
    {
        onMain([](QKRefreshList *self) {
            if (!self->m_loadMoreCompletionBlock)
                return;
            LoadMoreCompletion completion = std::move(self->m_loadMoreCompletionBlock);
            self->m_loadMoreCompletionBlock = nullptr;
            completion(true);
        });
    }

    bool pullToRefreshShouldStartLoading(platform::PullToRefreshView *) override { return m_enableRefresh; }
    void pullToRefreshDidStartLoading(platform::PullToRefreshView *) override { run(m_whenRefreshStart); }
    void pullToRefreshDidFinishLoading(platform::PullToRefreshView *) override { run(m_whenRefreshFinish); }

    bool loadMoreShouldStartLoading(OPHLoadMore *) override { return m_enableLoadMore; }
    void loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion) override
    {
        m_loadMoreCompletionBlock = std::move(completion);
        run(m_whenLoadMoreStart);
    }
    void loadMoreDidFinishLoading(OPHLoadMore *) override { run(m_whenLoadMoreFinish); }

private:
    static void run(const Callback &callback)
    {
        if (callback)
            callback();
    }
    void onMain(std::function<void(QKRefreshList *)> work)
    {
        if (platform::Dispatch::isMainThread()) {
            work(this);
            return;
        }
        QPointer<QObject> guard(this);
        platform::Dispatch::mainAsync([guard, self = this, work = std::move(work)] {
            if (guard)
                work(self);
        });
    }

    bool m_enableRefresh = true;
    bool m_enableLoadMore = true;
    std::unique_ptr<OPHTableController> m_tableController;
    Callback m_whenLoadMoreFinish;
    Callback m_whenLoadMoreStart;
    Callback m_whenRefreshFinish;
    Callback m_whenRefreshStart;
    LoadMoreCompletion m_loadMoreCompletionBlock;
};
