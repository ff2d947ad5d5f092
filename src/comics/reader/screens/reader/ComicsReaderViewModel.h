#pragma once
// The state of one open comic reader, shared by the reader screen, both page modes and
// the menus: the two content models (vertical flow and left-right), copies of the two
// settings that pick the page mode (flip type, orientation), whether the menu is open,
// and the subjects through which the pieces ask each other to reload, turn or leave.
//
//   subject                                  sent by                       heard by
//   "ComicsReaderViewModel reloadSignal"     reloadPage, either content    the page mode
//                                            model's reload
//   "ComicsReaderViewModel pagingPrevSignal" readPrevetPager (taps, keys)  the page mode
//   "ComicsReaderViewModel pagingNextSignal" readNextPager (taps, keys,    the page mode
//                                            auto page-turning)
//   "ComicsReaderViewModel exitVCSignal"     doExitReaderViewController    the screen
//
// A page mode tells it which page a finished turn shows (readerPagerAnimationCommplate);
// only then is the position saved. Main thread.

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QList>

#include <memory>

class AutoFlipEngine;
class ComicsChaps;
class ComicsConfigurationer;
class ComicsContentViewModel;
class ComicsDetailModel;
class ComicsFlowContentViewModel;
class ComicSingleChapterVieModel;

class ComicsReaderViewModel {
public:
    struct Empty {};
    enum FlipType : qint64 { VerticalFlow = 0, LeftRight = 1 };

    ComicsReaderViewModel(std::shared_ptr<ComicsDetailModel> model, std::shared_ptr<ComicsChaps> chapter);
    ~ComicsReaderViewModel();
    ComicsReaderViewModel(const ComicsReaderViewModel &) = delete;
    ComicsReaderViewModel &operator=(const ComicsReaderViewModel &) = delete;

    const std::shared_ptr<ComicsDetailModel> &model() const { return m_model; }
    ComicsConfigurationer &configurationer() const { return m_configurationer; }
    ComicsFlowContentViewModel &contentViewModel() const { return *m_contentViewModel; }
    ComicsContentViewModel &contentLeftRightViewModel() const { return *m_contentLeftRightViewModel; }
    AutoFlipEngine &autoFlipEngine() const { return m_autoFlipEngine; }

    const platform::reactive::Property<qint64> &pagerFlipType() const { return m_pagerFlipType; }
    const platform::reactive::Property<qint64> &readerStyleScreenOrientation() const { return m_orientation; }
    const platform::reactive::Property<bool> &showCommonMenu() const { return m_showCommonMenu; }
    bool isShowCommonMenu() const { return m_showCommonMenu.value(); }
    bool isAutoFlipMode() const { return m_autoFlipMode.value(); }
    const ComicSingleChapterVieModel *currentSingleChapterVieModel() const { return m_currentSingle.get(); }

    platform::reactive::Signal<Empty> reloadSignal() const { return m_reloadSignal.signal(); }
    platform::reactive::Signal<Empty> pagingPrevSignal() const { return m_pagingPrevSignal.signal(); }
    platform::reactive::Signal<Empty> pagingNextSignal() const { return m_pagingNextSignal.signal(); }
    platform::reactive::Signal<Empty> exitVCSignal() const { return m_exitVCSignal.signal(); }

    void readPrevetPager();
    void readNextPager();
    void reloadPage();
    void showMenu();
    void closeCommonMenu();
    void changePagerFlipType(qint64 type);
    void changeReaerScreenOrientationType(qint64 orientation);
    void exitAutoFlip();
    void doExitReaderViewController();
    void exitReaderViewControllerAndCheckedPocket(bool checked);
    // The left-right pager's page after a finished turn (null when none shows): the
    // reading position moves there and the service hears of it.
    void readerPagerAnimationCommplate(const ComicSingleChapterVieModel *page);

private:
    void updateFlipType(qint64 type);

    std::shared_ptr<ComicsDetailModel> m_model;
    ComicsConfigurationer &m_configurationer;
    AutoFlipEngine &m_autoFlipEngine;
    std::unique_ptr<ComicsFlowContentViewModel> m_contentViewModel;
    std::unique_ptr<ComicsContentViewModel> m_contentLeftRightViewModel;
    platform::reactive::Property<qint64> m_pagerFlipType{-1};
    platform::reactive::Property<qint64> m_orientation{0};
    platform::reactive::Property<bool> m_showCommonMenu{false};
    platform::reactive::Property<bool> m_autoFlipMode{false};
    std::unique_ptr<ComicSingleChapterVieModel> m_currentSingle;
    platform::reactive::Subject<Empty> m_reloadSignal{QStringLiteral("ComicsReaderViewModel reloadSignal")};
    platform::reactive::Subject<Empty> m_pagingPrevSignal{QStringLiteral("ComicsReaderViewModel pagingPrevSignal")};
    platform::reactive::Subject<Empty> m_pagingNextSignal{QStringLiteral("ComicsReaderViewModel pagingNextSignal")};
    platform::reactive::Subject<Empty> m_exitVCSignal{QStringLiteral("ComicsReaderViewModel exitVCSignal")};
    QList<platform::reactive::Disposable> m_bindings;
};
