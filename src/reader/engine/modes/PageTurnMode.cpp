#include "reader/engine/modes/PageTurnMode.h"

#include "foundation/screens/HudTips.h"
#include "platform/Device.h"
#include "platform/MainClock.h"
#include "reader/engine/AutoFlipEngine.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/ContentProvider.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "shell/LocaleService.h"

#include <QPointer>

const QString PageTurnMode::kNoMoreAfterTips = QStringLiteral("后面没有了");
const QString PageTurnMode::kNoMoreAfterAutoReadingTips = QStringLiteral("后面没有内容了，退出自动阅读");
const QString PageTurnMode::kNoMoreBeforeTips = QStringLiteral("前面没有了");

PageTurnMode::PageTurnMode(std::shared_ptr<ReaderViewModel> readerViewModel) : m_readerViewModel(std::move(readerViewModel))
{
    Q_ASSERT(m_readerViewModel);
}

PageTurnMode::~PageTurnMode()
{
    leaveViewModel();
}

void PageTurnMode::leaveViewModel()
{
    for (const platform::reactive::Disposable &subscription : std::as_const(m_subscriptions))
        subscription.dispose();
    m_subscriptions.clear();
    stopTimer();
}

void PageTurnMode::subscribeToViewModel()
{
    const QObject *guard = m_lifetime.guard();
    const auto whileAlive = [guard](auto action) {
        const QPointer<const QObject> alive(guard);
        return [alive, action](const ReaderViewModel::Empty &) {
            if (alive)
                action();
        };
    };
    m_subscriptions << m_readerViewModel->pagingNextSignal().subscribe(whileAlive([this] { pagingNext(); }));
    m_subscriptions << m_readerViewModel->pagingPrevSignal().subscribe(whileAlive([this] { pagingPrev(); }));
    m_subscriptions << m_readerViewModel->reloadSignal().subscribe(whileAlive([this] { reloadRequested(); }));
}

void PageTurnMode::modeWillAppear()
{
    reload();
    startTimer();
}

void PageTurnMode::modeDidDisappear()
{
    stopTimer();
}

QList<SinglePagerViewController *> PageTurnMode::pagesAmong(const QList<platform::ViewController *> &shown)
{
    QList<SinglePagerViewController *> pages;
    for (platform::ViewController *screen : shown)
        if (auto *page = qobject_cast<SinglePagerViewController *>(screen))
            pages << page;
    return pages;
}

std::unique_ptr<SinglePagerVieModel> PageTurnMode::neighbourOrTips(const SinglePagerVieModel &page, bool forward)
{
    ContentViewModel &pages = m_readerViewModel->contentViewModel();
    std::unique_ptr<SinglePagerVieModel> neighbour = forward ? pages.nextPageViewModelOf(page)
                                                             : pages.preventPageViewModelOf(page);
    if (!neighbour) {
        if (forward)
            showEndTips();
        else
            showStartTips();
    }
    return neighbour;
}

TwoColumnPagerViewController *PageTurnMode::makeSpread(Spread pages) const
{
    return TwoColumnPagerViewController::instanceWithLeftPagerVieModel(
        std::move(pages.first), std::move(pages.second),
        [this](SinglePagerViewController *page) { return preparePage(page); });
}

TwoColumnPagerViewController *PageTurnMode::spreadAmong(const QList<platform::ViewController *> &shown)
{
    return qobject_cast<TwoColumnPagerViewController *>(shown.value(0));
}

QList<SinglePagerViewController *> PageTurnMode::pagesOf(const TwoColumnPagerViewController *spread,
                                                         const std::function<bool(const SinglePagerVieModel &)> &leftOut)
{
    QList<SinglePagerViewController *> pages;
    if (spread)
        for (SinglePagerViewController *page : {spread->leftPage(), spread->rightPage()})
            if (page && !(leftOut && leftOut(page->singlePagerVieModel())))
                pages << page;
    return pages;
}

std::optional<PageTurnMode::Spread> PageTurnMode::pagesBeyond(const TwoColumnPagerViewController &spread, bool forward,
                                                              const std::function<bool(const SinglePagerVieModel &)> &closes)
{
    const SinglePagerVieModel *edge = forward ? spread.rightPageVM() : spread.leftPageVM();
    if (!edge || (closes && closes(*edge))) {
        if (forward)
            showEndTips();
        else
            showStartTips();
        return std::nullopt;
    }
    std::unique_ptr<SinglePagerVieModel> first = neighbourOrTips(*edge, forward);
    if (!first)
        return std::nullopt;
    ContentViewModel &pages = m_readerViewModel->contentViewModel();
    std::unique_ptr<SinglePagerVieModel> second = forward ? pages.nextPageViewModelOf(*first)
                                                          : pages.preventPageViewModelOf(*first);
    return Spread{std::move(first), std::move(second)};
}

PageTurnMode::Spread PageTurnMode::laidOut(Spread turningOrder, bool forward)
{
    if (forward)
        return turningOrder;
    return Spread{std::move(turningOrder.second), std::move(turningOrder.first)};
}

platform::ViewController *
PageTurnMode::spreadBesidePage(platform::ViewController *page, bool forward,
                               const std::function<std::optional<Spread>(const TwoColumnPagerViewController &, bool)> &beside)
{
    auto *spread = qobject_cast<TwoColumnPagerViewController *>(page);
    if (m_pageIsAnimating || !spread)
        return nullptr;
    std::optional<Spread> pages = beside(*spread, forward);
    return pages ? makeSpread(std::move(*pages)) : nullptr;
}

QSizeF PageTurnMode::layoutOrScreenSize(QSizeF layoutSize)
{
    return layoutSize.height() > 0 ? layoutSize : platform::Device::screenSize();
}

QSizeF PageTurnMode::pageTextSize() const
{
    const QSizeF size = layoutOrScreenSize(m_readerViewModel->layoutSize().value());
    return QSizeF(size.width() - kTextWidthInset, size.height() - kTextHeightInset);
}

QSizeF PageTurnMode::spreadPageTextSize(qreal widthInset) const
{
    const QSizeF size = layoutOrScreenSize(m_readerViewModel->layoutSize().value());
    return QSizeF((size.width() - widthInset) * 0.5, size.height() - kTextHeightInset);
}

void PageTurnMode::animationCommplate()
{
    const QList<SinglePagerViewController *> pages = shownPages();
    if (pages.isEmpty()) {
        m_readerViewModel->readerPagerAnimationCommplate(nullptr);
        return;
    }
    const SinglePagerVieModel &page = pages.first()->singlePagerVieModel();
    m_readerViewModel->readerPagerAnimationCommplate(&page);
    fillDecorator(page);
}

void PageTurnMode::fillDecorator(const SinglePagerVieModel &page)
{
    Q_UNUSED(page)
}

void PageTurnMode::showEndTips()
{
    const LocaleService &locale = LocaleService::sharedInstance();
    if (AutoFlipEngine::sharedInstance().isWorking()) {
        UIViewHudTips::hud_showNormalTips(tipsHost(), locale.localString(kNoMoreAfterAutoReadingTips));
        m_readerViewModel->exitAutoFlip();
        return;
    }
    UIViewHudTips::hud_showNormalTips(tipsHost(), locale.localString(kNoMoreAfterTips));
}

void PageTurnMode::showStartTips()
{
    UIViewHudTips::hud_showNormalTips(tipsHost(), LocaleService::sharedInstance().localString(kNoMoreBeforeTips));
}

SinglePagerViewController *PageTurnMode::preparePage(SinglePagerViewController *page) const
{
    if (!page)
        return nullptr;
    const std::weak_ptr<ReaderViewModel> model = m_readerViewModel;
    page->setPageRebuilder([model](const SinglePagerVieModel &shown) -> std::unique_ptr<SinglePagerVieModel> {
        const std::shared_ptr<ReaderViewModel> reader = model.lock();
        if (!reader)
            return nullptr;
        return reader->contentViewModel().contentProvider().currentSinglePagerVieModelOf(
            shown.articleId, qint64(shown.range.location), shown.layoutSize);
    });
    page->setRetryHandler([model](qint64 articleId) {
        if (const std::shared_ptr<ReaderViewModel> reader = model.lock())
            reader->contentViewModel().retryArticle(articleId);
    });
    return page;
}

void PageTurnMode::startTimer()
{
    if (m_polling)
        return;
    m_polling = true;
    schedulePoll();
}

void PageTurnMode::stopTimer()
{
    m_polling = false;
    ++m_pollGeneration;
}

void PageTurnMode::schedulePoll()
{
    const quint64 generation = m_pollGeneration;
    platform::MainClock::after(
        kLoadingPollInterval,
        [this, generation] {
            if (generation != m_pollGeneration || !m_polling)
                return;
            checkLoading();
            if (generation == m_pollGeneration && m_polling)
                schedulePoll();
        },
        m_lifetime.guard());
}

void PageTurnMode::checkLoading()
{
    if (m_pageIsAnimating)
        return;
    // Only a page waiting for its text costs a database read.
    QList<qint64> waiting;
    for (SinglePagerViewController *page : shownPages())
        if (page->singlePagerVieModel().isLoading)
            waiting << page->singlePagerVieModel().articleId;
    for (qint64 articleId : std::as_const(waiting)) {
        const std::optional<ArticleContent> stored = ContentsService::sharedInstance().articleContentWithId(articleId);
        if (stored && !stored->content.isNull() && !stored->content.trimmed().isEmpty())
            reload();
    }
}
