#include "reader/engine/ReaderViewModel.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "data/store/DBService.h"
#include "foundation/values/NSDateExtension.h"
#include "reader/engine/AutoFlipEngine.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderShelf.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/pages/FlowContentProvider.h"
#include "reader/engine/pages/LocalContentProvider.h"
#include "reader/engine/pages/OnlineContentProvider.h"
#include "reader/engine/pages/SinglePagerVieModel.h"
#include "shell/LocaleService.h"

namespace {

constexpr int kBookmarkSummaryLength = 30;

} // namespace

ReaderViewModel::Dependencies ReaderViewModel::defaultDependencies()
{
    Dependencies deps;
    deps.configurationer = &Configurationer::sharedInstance();
    deps.autoFlipEngine = &AutoFlipEngine::sharedInstance();
    deps.shelf = &ReaderShelf::installed();
    deps.makeProvider = &ReaderViewModel::makeDefaultProvider;
    return deps;
}

std::shared_ptr<ContentProvider> ReaderViewModel::makeDefaultProvider(const Book &book, ProviderKind kind)
{
    switch (kind) {
    case ProviderKind::Local: return std::make_shared<LocalContentProvider>(book);
    case ProviderKind::Flow: return std::make_shared<FlowContentProvider>(book);
    case ProviderKind::Online: break;
    }
    return std::make_shared<OnlineContentProvider>(book);
}

ReaderViewModel::ReaderViewModel(const Book &book, Dependencies dependencies)
    : m_deps(std::move(dependencies)), m_model(book)
{
    const Dependencies defaults = defaultDependencies();
    if (!m_deps.configurationer)
        m_deps.configurationer = defaults.configurationer;
    if (!m_deps.autoFlipEngine)
        m_deps.autoFlipEngine = defaults.autoFlipEngine;
    if (!m_deps.shelf)
        m_deps.shelf = defaults.shelf;
    if (!m_deps.makeProvider)
        m_deps.makeProvider = defaults.makeProvider;
    Configurationer &settings = *m_deps.configurationer;

    installPageModel(providerKindFor(settings.pagerFlipType().value()));

    if (!m_model.isLocal())
        m_deps.shelf->addNovelToHistory(m_model._id);

    m_bindings << settings.pagerFlipType().signal().subscribe([this](const qint64 &type) { updateFlipType(type); });
    m_localNovel.setValue(m_model.isLocal());
    m_bindings << settings.autoPagingIntervalInSeconds().signal().subscribe(
        [this](const double &seconds) { m_autoPagingInterval.setValue(seconds); });
    m_bindings << settings.fontSize().signal().subscribe([this](const double &size) { m_fontSize.setValue(size); });
    m_bindings << settings.readerColor().signal().subscribe(
        [this](const ReaderColor &color) { m_readerColor.setValue(color); });
    // The engine outlives readers: a new reader stops what the last one left running.
    m_bindings << m_autoFlipMode.signal().subscribe([this](const bool &on) { doAutoFlip(on); });
    m_bindings << m_deps.autoFlipEngine->pagingSignal().subscribe([this](const AutoFlipEngine::Tick &) { readNextPager(); });
}

ReaderViewModel::~ReaderViewModel()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    m_pageModelReloads.dispose();
    if (m_addNovelToPocketPostClient)
        m_addNovelToPocketPostClient->setDelegate(nullptr);
    if (m_pocketsGetClient)
        m_pocketsGetClient->setDelegate(nullptr);
}

ReaderViewModel::ProviderKind ReaderViewModel::providerKindFor(qint64 flipType) const
{
    if (m_model.isLocal())
        return ProviderKind::Local;
    return flipType == WholeChapter ? ProviderKind::Flow : ProviderKind::Online;
}

void ReaderViewModel::installPageModel(ProviderKind kind)
{
    m_pageModelReloads.dispose();
    // The old page model listens for the content notices until it is gone.
    m_contentViewModel.reset();
    m_providerKind = kind;
    m_provider = m_deps.makeProvider(m_model, kind);
    m_contentViewModel = std::make_unique<ContentViewModel>(m_model, m_provider, *m_deps.configurationer, *m_deps.shelf);
    m_pageModelReloads = m_contentViewModel->reloadSignal().subscribe(
        [this](const ContentViewModel::Reload &) { reloadPage(); });
}

void ReaderViewModel::updateFlipType(qint64 type)
{
    if (type == m_pagerFlipType.value())
        return;
    // The screen rebuilds its mode on the new type at once, from the page model of that
    // type: the page model changes first.
    const ProviderKind kind = providerKindFor(type);
    if (kind != m_providerKind)
        installPageModel(kind);
    m_pagerFlipType.setValue(type);
}

// ---- menus ----

void ReaderViewModel::showMenu()
{
    if (isAutoFlipMode())
        m_showAutoFlipMenu.setValue(true);
    else
        m_showCommonMenu.setValue(true);
}

void ReaderViewModel::closeCommonMenu()
{
    m_showCommonMenu.setValue(false);
}

void ReaderViewModel::closeAutoFlipMenu()
{
    m_showAutoFlipMenu.setValue(false);
}

void ReaderViewModel::startAutoFlip()
{
    m_autoFlipMode.setValue(true);
    if (isShowCommonMenu())
        closeCommonMenu();
}

void ReaderViewModel::exitAutoFlip()
{
    m_autoFlipMode.setValue(false);
    if (isShowAutoFlipMenu())
        closeAutoFlipMenu();
}

void ReaderViewModel::autoPagingSpeedUp()
{
    m_deps.configurationer->changeAutoPagingSpeed(-1.0);
}

void ReaderViewModel::autoPagingSpeedDown()
{
    m_deps.configurationer->changeAutoPagingSpeed(1.0);
}

void ReaderViewModel::changeFontSize(double step)
{
    m_deps.configurationer->changeFontSize(step);
}

void ReaderViewModel::resetDefaultFontSize()
{
    m_deps.configurationer->resetDefaultFontSize();
}

void ReaderViewModel::changePagerFlipType(qint64 type)
{
    m_deps.configurationer->changePagerFlipTypt(type);
}

void ReaderViewModel::doAutoFlip(bool on)
{
    if (on)
        m_deps.autoFlipEngine->start();
    else
        m_deps.autoFlipEngine->stop();
}

// ---- pages ----

void ReaderViewModel::readNextPager()
{
    m_pagingNextSignal.sendNext({});
}

void ReaderViewModel::readPrevetPager()
{
    m_pagingPrevSignal.sendNext({});
}

void ReaderViewModel::reloadPage()
{
    m_reloadSignal.sendNext({});
}

void ReaderViewModel::readerPagerAnimationCommplate(const SinglePagerVieModel *page)
{
    m_currentPage = page ? std::make_unique<SinglePagerVieModel>(*page) : nullptr;
    if (page && m_contentViewModel)
        m_contentViewModel->pageToPos(qint64(page->range.location), page->articleId);
}

ReaderViewModel::BookmarkResult ReaderViewModel::savePageAsBookmark()
{
    const SinglePagerVieModel *page = m_currentPage.get();
    if (!page)
        return NoPage;
    if (page->contentType != SinglePagerVieModel::TextPage)
        return NotStored;
    Bookmark bookmark;
    if (m_model.isLocal()) {
        bookmark.bookId = page->novelId;
    } else {
        const std::optional<Article> article = ContentsService::sharedInstance().articleWithId(page->articleId);
        if (!article)
            return NotStored;
        bookmark.bookId = article->bookId;
        bookmark.chapterId = article->chapterId;
        bookmark.articleId = article->_id;
    }
    bookmark.pos = qint64(page->range.location);
    bookmark.summary = page->content.string().left(kBookmarkSummaryLength);
    bookmark.createTime = NSDateExtension::currMillis();
    if (page->length != 0)
        bookmark.percent = float(double(bookmark.pos) * 100.0 / double(page->length));
    return DBService::sharedDefaultInstance().create(bookmark) ? Stored : NotStored;
}

void ReaderViewModel::refreshCurrentArticleOnline()
{
    if (!m_currentPage || m_model.isLocal())
        return;
    ContentsService &contents = ContentsService::sharedInstance();
    // Without a stored entry there is nothing the service could be asked for.
    if (const std::optional<Article> article = contents.articleWithId(m_currentPage->articleId))
        contents.fetchArticleContent(*article);
}

// ---- leaving and the shelf ----

void ReaderViewModel::exitReaderViewControllerAndCheckedPocket(bool checkPocket)
{
    if (!checkPocket || isLocalNovel() || isNovelInShelf()) {
        doExitReaderViewController();
        return;
    }
    openAddPocketTips();
}

bool ReaderViewModel::isNovelInShelf() const
{
    return m_model.isLocal() || m_deps.shelf->isNovelInShelf(m_model.novelId);
}

void ReaderViewModel::doExitReaderViewController()
{
    m_exitVCSignal.sendNext({});
}

void ReaderViewModel::openAddPocketTips()
{
    m_showCommonMenu.setValue(false);
    m_showAddPocketTips.setValue(true);
    m_addPocketTipsSignal.sendNext({});
}

void ReaderViewModel::addToPocket()
{
    qint64 target = -1;
    for (const ReaderShelf::PocketSize &pocket : m_deps.shelf->onlinePockets()) {
        if (pocket.count < kPocketCapacity) {
            target = pocket.pocketId;
            break;
        }
    }
    addToPocketWithId(target);
}

void ReaderViewModel::addToPocketWithId(qint64 pocketId)
{
    if (!m_addNovelToPocketPostClient) {
        m_addNovelToPocketPostClient = std::make_unique<AddNovelToPocketPostClient>();
        m_addNovelToPocketPostClient->setDelegate(this);
    }
    m_addNovelToPocketPostClient->addPocketNovel(
        {{QStringLiteral("packetId"), pocketId}, {QStringLiteral("novelId"), m_model.novelId}});
}

void ReaderViewModel::loadPocket(bool force)
{
    if (!m_pocketsGetClient) {
        m_pocketsGetClient = std::make_unique<PocketsGetClient>();
        m_pocketsGetClient->setDelegate(this);
    }
    m_pocketsGetClient->loadPocketsForceOnRemote(force);
}

void ReaderViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (m_addNovelToPocketPostClient && client == m_addNovelToPocketPostClient.get()) {
        // The service refuses inside its envelope too (a full pocket, a lost session):
        // only an envelope that reports success has put the novel on the shelf.
        if (response.accepted(AnswerRule::AnsweredEnvelope)) {
            m_addToPocketSignal.sendNext({{QStringLiteral("code"), 1}});
            loadPocket(true);
            return;
        }
        QString message = ApiEnvelope::message(response);
        if (message.isEmpty())
            message = LocaleService::sharedInstance().localString(response.responseType == HttpClientResponse::NoNetwork
                                                                      ? QStringLiteral("没有网络")
                                                                      : QStringLiteral("未知错误"));
        m_addToPocketSignal.sendNext({{QStringLiteral("code"), -1}, {QStringLiteral("msg"), message}});
        return;
    }
    if (!m_pocketsGetClient || client != m_pocketsGetClient.get())
        return;
    if (const std::optional<QVariantList> pockets = PocketsGetClient::pocketsOf(response))
        m_deps.shelf->saveMyPocketNovels(*pockets);
}
