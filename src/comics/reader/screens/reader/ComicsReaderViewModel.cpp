/*
 * Holds the state shared by the reader screen, its menu and the page modes, and publishes it as
 * values and signals. Settings are written to the configurationer and come back through its
 * signals, which update the values here. Reloads from the two content models are merged into one
 * signal, and ticks of the auto-flip engine become next-page signals.
 */
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"

#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/leftright/ComicsContentViewModel.h"
#include "comics/reader/screens/reader/ComicsFlowContentViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsContentService.h"
#include "reader/engine/AutoFlipEngine.h"

ComicsReaderViewModel::ComicsReaderViewModel(std::shared_ptr<ComicsDetailModel> model, std::shared_ptr<ComicsChaps> chapter)
    : m_model(std::move(model)),
      m_configurationer(ComicsConfigurationer::sharedInstance()),
      m_autoFlipEngine(AutoFlipEngine::sharedInstance())
{
    Q_ASSERT(m_model);
    // Both content models are built whatever the flip type, since the mode can change while the
    // reader is open.
    m_contentViewModel = std::make_unique<ComicsFlowContentViewModel>(m_model, chapter);
    m_contentLeftRightViewModel = std::make_unique<ComicsContentViewModel>(m_model, chapter);

    // Every subscription holds `this` and ends in the destructor.
    m_bindings << m_configurationer.pagerFlipType().signal().subscribe([this](qint64 type) { updateFlipType(type); });
    m_bindings << m_configurationer.orientation().signal().subscribe([this](qint64 orientation) {
        // Set before the reload, so that listeners already see the new orientation.
        m_orientation.setValue(orientation);
        reloadPage();
    });
    m_bindings << m_contentViewModel->reloadSignal().subscribe([this](const auto &) { reloadPage(); });
    m_bindings << m_contentLeftRightViewModel->reloadSignal().subscribe([this](const auto &) { reloadPage(); });
    // The engine follows this value, so setting it is enough to start or stop flipping, as
    // exitAutoFlip does.
    m_bindings << m_autoFlipMode.signal().subscribe([this](bool on) {
        if (on)
            m_autoFlipEngine.start();
        else
            m_autoFlipEngine.stop();
    });
    m_bindings << m_autoFlipEngine.pagingSignal().subscribe([this](const AutoFlipEngine::Tick &) { readNextPager(); });
}

ComicsReaderViewModel::~ComicsReaderViewModel()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    m_reloadSignal.sendCompleted();
    m_pagingPrevSignal.sendCompleted();
    m_pagingNextSignal.sendCompleted();
    m_exitVCSignal.sendCompleted();
}

void ComicsReaderViewModel::updateFlipType(qint64 type)
{
    // An unchanged type must not move the flow's current chapter.
    if (type == m_pagerFlipType.value())
        return;
    // The flow takes up where the other mode left the position.
    const auto record = ComicsContentService::sharedInstance().readingRecordWithComicId(*m_model);
    // The chapter is set before the type is published, because publishing makes the screen rebuild
    // its page layer, which should find the flow at the recorded chapter. An unknown chapter gives
    // -1, which setCurSection ignores.
    m_contentViewModel->setCurSection(m_contentViewModel->getChapterIndex(record->pathName));
    m_pagerFlipType.setValue(type);
}

void ComicsReaderViewModel::readPrevetPager()
{
    m_pagingPrevSignal.sendNext({});
}

void ComicsReaderViewModel::readNextPager()
{
    m_pagingNextSignal.sendNext({});
}

void ComicsReaderViewModel::reloadPage()
{
    m_reloadSignal.sendNext({});
}

void ComicsReaderViewModel::showMenu()
{
    m_showCommonMenu.setValue(true);
}

void ComicsReaderViewModel::closeCommonMenu()
{
    m_showCommonMenu.setValue(false);
}

void ComicsReaderViewModel::changePagerFlipType(qint64 type)
{
    // m_pagerFlipType is not touched here; it changes when the configurationer's signal reaches
    // updateFlipType.
    m_configurationer.changePagerFlipTypt(type);
}

void ComicsReaderViewModel::changeReaerScreenOrientationType(qint64 orientation)
{
    m_configurationer.changeOrientationMode(orientation);
}

void ComicsReaderViewModel::exitAutoFlip()
{
    m_autoFlipMode.setValue(false);
}

void ComicsReaderViewModel::doExitReaderViewController()
{
    m_exitVCSignal.sendNext({});
}

void ComicsReaderViewModel::exitReaderViewControllerAndCheckedPocket(bool checked)
{
    Q_UNUSED(checked)
    doExitReaderViewController();
}

void ComicsReaderViewModel::readerPagerAnimationCommplate(const ComicSingleChapterVieModel *page)
{
    // A copy is kept, so the caller's page need not outlive the call; null clears the current
    // page.
    m_currentSingle = page ? std::make_unique<ComicSingleChapterVieModel>(*page) : nullptr;
    // A page without a path name belongs to no chapter and must not overwrite the stored reading
    // position.
    if (page && !page->pathName.isEmpty())
        m_contentLeftRightViewModel->pageToPos(page->curentIndex, page->pathName, page->serialId);
}
