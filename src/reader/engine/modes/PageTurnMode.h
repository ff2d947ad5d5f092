#pragma once
// The contract every page-turn mode of the reader follows. A mode is a child screen that
// fills the reader's page area; it asks the book page model for the page at the reading
// position and the pages around any page, shows them as page screens, animates turns its
// own way and reports the page shown after every turn (and first display) to the reader
// view model, which saves the reading position. Nothing calls a mode directly: turn and
// rebuild requests arrive over the reader view model's subjects.
//
//   reader view model            mode
//   pagingNextSignal        ->   pagingNext   one page (or spread) on, animated
//   pagingPrevSignal        ->   pagingPrev   one page back, animated
//   reloadSignal            ->   reload       the page(s) rebuilt from the reading position
//   readerPagerAnimationCommplate  <-  animationCommplate   after every finished turn
//   exitAutoFlip                   <-  at the book's end while auto reading runs
//
// While a turn animates (`pageIsAnimating`) turn requests, the pager's own page requests
// and the loading poll are ignored: a second tap during a turn does nothing. At the
// book's ends a tip says so and nothing changes. While shown, a loading page is looked
// at every 0.5 s on MainClock and rebuilt once its chapter text is stored.
//
// This part is what the modes share; each mode adds the pager it turns pages with.
// Main thread.

#include "platform/Lifetime.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;
namespace platform {
class ViewController;
}
class ReaderViewModel;
class SinglePagerVieModel;
class SinglePagerViewController;
class TwoColumnPagerViewController;

class PageTurnMode {
public:
    static constexpr std::chrono::milliseconds kLoadingPollInterval{500};
    // The page's text area inside the layout size: the decorator's bars take the rest.
    static constexpr qreal kTextWidthInset = 20;
    static constexpr qreal kTextHeightInset = 52;

    static const QString kNoMoreAfterTips;
    static const QString kNoMoreAfterAutoReadingTips;
    static const QString kNoMoreBeforeTips;

    explicit PageTurnMode(std::shared_ptr<ReaderViewModel> readerViewModel);
    virtual ~PageTurnMode();
    PageTurnMode(const PageTurnMode &) = delete;
    PageTurnMode &operator=(const PageTurnMode &) = delete;

    ReaderViewModel &readerViewModel() const { return *m_readerViewModel; }
    bool pageIsAnimating() const { return m_pageIsAnimating; }

    virtual void reload() = 0;
    // The reader view model's reload subject: a rebuild from the reading position.
    virtual void reloadRequested() { reload(); }
    virtual void pagingNext() = 0;
    virtual void pagingPrev() = 0;
    // Reports the first page shown (or none) and hands it to the decorator.
    virtual void animationCommplate();
    virtual void fillDecorator(const SinglePagerVieModel &page);

    void startTimer();
    void stopTimer();
    // A mode taken off the screen hears no more requests, even before it is gone.
    void leaveViewModel();
    bool isPolling() const { return m_polling; }
    virtual void checkLoading();

    // The page screens shown, in order.
    virtual QList<SinglePagerViewController *> shownPages() const = 0;
    // The text area of one page for the reader's layout size (the screen's while that
    // has no height).
    virtual QSizeF pageTextSize() const;
    // The text area of one page of a two-page spread: half of what is left of the
    // layout's width after `widthInset`, the layout's height less the bars.
    QSizeF spreadPageTextSize(qreal widthInset) const;

protected:
    // The three subjects of the reader view model, held weakly through this mode's life.
    void subscribeToViewModel();
    // Appearing rebuilds from the reading position and starts the poll; leaving stops it.
    void modeWillAppear();
    void modeDidDisappear();
    // The page screens among the screens a pager shows.
    static QList<SinglePagerViewController *> pagesAmong(const QList<platform::ViewController *> &shown);
    // The page after (before) `page`; at the book's end (start) the tip instead, and none.
    std::unique_ptr<SinglePagerVieModel> neighbourOrTips(const SinglePagerVieModel &page, bool forward);
    // No page after: while auto reading runs it ends with its own tip.
    void showEndTips();
    void showStartTips();
    // Where tips are shown.
    virtual QWidget *tipsHost() = 0;
    // What every page screen of a mode is given: how to rebuild it after a purchase and
    // how to fetch a failed chapter text again.
    SinglePagerViewController *preparePage(SinglePagerViewController *page) const;
    static QSizeF layoutOrScreenSize(QSizeF layoutSize);

    // Two-page spreads (the two-page curl, the two-column mode): left page, right page.
    using Spread = std::pair<std::unique_ptr<SinglePagerVieModel>, std::unique_ptr<SinglePagerVieModel>>;
    TwoColumnPagerViewController *makeSpread(Spread pages) const;
    // The spread among the screens a pager shows.
    static TwoColumnPagerViewController *spreadAmong(const QList<platform::ViewController *> &shown);
    // The page screens of `spread`, left to right, leaving out those `leftOut` names.
    static QList<SinglePagerViewController *> pagesOf(const TwoColumnPagerViewController *spread,
                                                      const std::function<bool(const SinglePagerVieModel &)> &leftOut = {});
    // The two pages beyond `spread` in turning order: the neighbour of its right (left)
    // page and the page after (before) that, which may be none. None, with the tip, at
    // the book's end (start), where an edge page `closes` names also ends the book.
    std::optional<Spread> pagesBeyond(const TwoColumnPagerViewController &spread, bool forward,
                                      const std::function<bool(const SinglePagerVieModel &)> &closes = {});
    // Pages in turning order laid out left to right.
    static Spread laidOut(Spread turningOrder, bool forward);
    // What the swipe data source answers for the spread beside `page`: none while a turn
    // runs or when `page` is no spread.
    platform::ViewController *
    spreadBesidePage(platform::ViewController *page, bool forward,
                     const std::function<std::optional<Spread>(const TwoColumnPagerViewController &, bool)> &beside);

    bool m_pageIsAnimating = false;
    // Pages handed out forward by the swipe data source (read by the two-page curl).
    qint64 m_pageIndex = 0;

private:
    void schedulePoll();

    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    QList<platform::reactive::Disposable> m_subscriptions;
    bool m_polling = false;
    quint64 m_pollGeneration = 0;
    platform::Lifetime m_lifetime;
};
