#pragma once
// The state of one open novel reader, owned by the reader screen. The page-turn modes
// and the menus receive it and act on it; it talks back to them only through its named
// signal subjects and observable properties and holds no screen.
//
//   subject                          value              sent by                 heard by
//   "UIManager reloadSignal"         Empty              reloadPage, the page    the page-turn mode
//                                                       model's reloads         (rebuilds its page)
//   "UIManager pagingPrevSignal"     Empty              readPrevetPager         the mode (one page back)
//   "UIManager pagingNextSignal"     Empty              readNextPager, every    the mode (one page on)
//                                                       auto-reading tick
//   "UIManager exitVCSignal"         Empty              doExitReaderView...     the screen (leaves)
//   "UIManager addPocketTipsSignal"  Empty              openAddPocketTips       the screen (menu layer)
//   "UIManager addToPocketSignal"    {"code": 1} or     the add-to-pocket       the add-to-shelf prompt
//                                    {"code": -1, "msg"} answer
//
// A mode reports every page it shows with readerPagerAnimationCommplate, which saves
// the reading position. Main thread.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Property.h"
#include "reader/engine/data/Book.h"
#include "shell/ReaderColor.h"

#include <QSizeF>
#include <QVariantMap>

#include <functional>
#include <memory>

class AddNovelToPocketPostClient;
class AutoFlipEngine;
class Configurationer;
class ContentProvider;
class ContentViewModel;
class PocketsGetClient;
class ReaderShelf;
class SinglePagerVieModel;

class ReaderViewModel : public HttpClientDelegate {
public:
    struct Empty {};

    // `pagerFlipType`.
    enum FlipType : qint64 { PageCurl = 0, LeftRight = 1, Scroll = 2, NoAnimation = 3, BookCurl = 4, WholeChapter = 5 };
    // `savePageAsBookmark`.
    enum BookmarkResult : qint64 { NoPage = -1, NotStored = 0, Stored = 1 };
    // A pocket holds fewer novels than this to take one more.
    static constexpr qint64 kPocketCapacity = 60;

    enum class ProviderKind { Local, Flow, Online };
    struct Dependencies {
        Configurationer *configurationer = nullptr;
        AutoFlipEngine *autoFlipEngine = nullptr;
        ReaderShelf *shelf = nullptr;
        // Makes the page source of a kind; the default makes the production sources.
        std::function<std::shared_ptr<ContentProvider>(const Book &, ProviderKind)> makeProvider;
    };
    static Dependencies defaultDependencies();
    static std::shared_ptr<ContentProvider> makeDefaultProvider(const Book &book, ProviderKind kind);

    explicit ReaderViewModel(const Book &book, Dependencies dependencies = defaultDependencies());
    ~ReaderViewModel() override;
    ReaderViewModel(const ReaderViewModel &) = delete;
    ReaderViewModel &operator=(const ReaderViewModel &) = delete;

    Configurationer &configurationer() const { return *m_deps.configurationer; }
    const Book &model() const { return m_model; }
    ContentViewModel &contentViewModel() const { return *m_contentViewModel; }
    ContentProvider &provider() const { return *m_provider; }
    AutoFlipEngine &autoFlipEngine() const { return *m_deps.autoFlipEngine; }
    // The page now on screen as the page-turn mode last reported it; null before that.
    const SinglePagerVieModel *currentSinglePagerVieModel() const { return m_currentPage.get(); }

    // Observable state: every property sends its value at once, then every assignment.
    const platform::reactive::Property<bool> &localNovel() const { return m_localNovel; }
    bool isLocalNovel() const { return m_localNovel.value(); }
    const platform::reactive::Property<bool> &showCommonMenu() const { return m_showCommonMenu; }
    bool isShowCommonMenu() const { return m_showCommonMenu.value(); }
    const platform::reactive::Property<bool> &showAutoFlipMenu() const { return m_showAutoFlipMenu; }
    bool isShowAutoFlipMenu() const { return m_showAutoFlipMenu.value(); }
    bool isAutoFlipMode() const { return m_autoFlipMode.value(); }
    bool isShowAddPocketTips() const { return m_showAddPocketTips.value(); }
    const platform::reactive::Property<double> &fontSize() const { return m_fontSize; }
    const platform::reactive::Property<qint64> &pagerFlipType() const { return m_pagerFlipType; }
    const platform::reactive::Property<double> &autoPagingIntervalInSeconds() const { return m_autoPagingInterval; }
    const platform::reactive::Property<ReaderColor> &readerColor() const { return m_readerColor; }
    // The page area's size; written by the reader screen only.
    const platform::reactive::Property<QSizeF> &layoutSize() const { return m_layoutSize; }
    void setLayoutSize(QSizeF size) { m_layoutSize.setValue(size); }

    platform::reactive::Signal<Empty> reloadSignal() const { return m_reloadSignal.signal(); }
    platform::reactive::Signal<Empty> pagingPrevSignal() const { return m_pagingPrevSignal.signal(); }
    platform::reactive::Signal<Empty> pagingNextSignal() const { return m_pagingNextSignal.signal(); }
    platform::reactive::Signal<Empty> exitVCSignal() const { return m_exitVCSignal.signal(); }
    platform::reactive::Signal<Empty> addPocketTipsSignal() const { return m_addPocketTipsSignal.signal(); }
    platform::reactive::Signal<QVariantMap> addToPocketSignal() const { return m_addToPocketSignal.signal(); }

    // Menus.
    void showMenu();
    void closeCommonMenu();
    void closeAutoFlipMenu();
    void startAutoFlip();
    void exitAutoFlip();
    void autoPagingSpeedUp();
    void autoPagingSpeedDown();
    void changeFontSize(double step);
    void resetDefaultFontSize();
    void changePagerFlipType(qint64 type);

    // Turns and rebuilds, heard by the page-turn mode.
    void readNextPager();
    void readPrevetPager();
    void reloadPage();
    // The mode's report after every finished turn or first display (null: no page).
    void readerPagerAnimationCommplate(const SinglePagerVieModel *page);

    BookmarkResult savePageAsBookmark();
    void refreshCurrentArticleOnline();

    // Leaving: at once, or first the add-to-shelf prompt for an online novel that is not
    // on the shelf when `checkPocket`.
    void exitReaderViewControllerAndCheckedPocket(bool checkPocket);
    bool isNovelInShelf() const;
    void addToPocket();
    void doExitReaderViewController();
    void openAddPocketTips();

    void updateFlipType(qint64 type);
    void doAutoFlip(bool on);
    void loadPocket(bool force);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    ProviderKind providerKindFor(qint64 flipType) const;
    void installPageModel(ProviderKind kind);
    void addToPocketWithId(qint64 pocketId);

    Dependencies m_deps;
    Book m_model;
    ProviderKind m_providerKind = ProviderKind::Online;
    std::shared_ptr<ContentProvider> m_provider;
    std::unique_ptr<ContentViewModel> m_contentViewModel;
    platform::reactive::Disposable m_pageModelReloads;
    std::unique_ptr<SinglePagerVieModel> m_currentPage;

    platform::reactive::Property<bool> m_localNovel{false};
    platform::reactive::Property<bool> m_showCommonMenu{false};
    platform::reactive::Property<bool> m_showAutoFlipMenu{false};
    platform::reactive::Property<bool> m_autoFlipMode{false};
    platform::reactive::Property<bool> m_showAddPocketTips{false};
    platform::reactive::Property<double> m_fontSize{0};
    platform::reactive::Property<qint64> m_pagerFlipType{-1};
    platform::reactive::Property<double> m_autoPagingInterval{0};
    platform::reactive::Property<ReaderColor> m_readerColor;
    platform::reactive::Property<QSizeF> m_layoutSize;

    platform::reactive::Subject<Empty> m_reloadSignal{QStringLiteral("UIManager reloadSignal")};
    platform::reactive::Subject<Empty> m_pagingPrevSignal{QStringLiteral("UIManager pagingPrevSignal")};
    platform::reactive::Subject<Empty> m_pagingNextSignal{QStringLiteral("UIManager pagingNextSignal")};
    platform::reactive::Subject<Empty> m_exitVCSignal{QStringLiteral("UIManager exitVCSignal")};
    platform::reactive::Subject<Empty> m_addPocketTipsSignal{QStringLiteral("UIManager addPocketTipsSignal")};
    platform::reactive::Subject<QVariantMap> m_addToPocketSignal{QStringLiteral("UIManager addToPocketSignal")};

    std::unique_ptr<AddNovelToPocketPostClient> m_addNovelToPocketPostClient;
    std::unique_ptr<PocketsGetClient> m_pocketsGetClient;
    QList<platform::reactive::Disposable> m_bindings;
};
