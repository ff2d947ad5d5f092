/*
 * Keeps the list type and the edit flag of a chapter directory, and turns taps on the bottom bar
 * into download operations. A tap arrives as a number on the bar's click signal and goes to one of
 * three click methods, where the current type picks the virtual operation that a derived list
 * overrides. Type changes go through changeType(), which keeps the bar's buttons and the meaning
 * of a tap in step.
 */
#include "download/MediaCategoryListViewModel.h"

#include "download/DirBottomOprateViewModel.h"

MediaCategoryListViewModel::MediaCategoryListViewModel() = default;

MediaCategoryListViewModel::~MediaCategoryListViewModel()
{
    // Taps are cut off first, so that none can reach the model while it is being torn down.
    m_barClicks.dispose();
    m_loadSignal.sendCompleted();
    m_actionSignal.sendCompleted();
}

int MediaCategoryListViewModel::rowsOfSections(int section) const
{
    Q_UNUSED(section)
    return 0;
}

void MediaCategoryListViewModel::toggleEditing()
{
    const bool editing = !m_editing.value();
    if (!editing) {
        // Leaving edit mode goes back to what the downloads are doing now; the
        // selection stays.
        const qint64 next = typeAfterEditing();
        // The next type is worked out before the flag drops, so an override of typeAfterEditing()
        // still sees editing() as true.
        m_editing.setValue(false);
        changeType(next);
        return;
    }
    m_editing.setValue(true);
    // Any nonzero select type means choosing for download: 0 gives type 2, 1 gives type 3.
    changeType(m_selectType != 0 ? SelectToDownload : SelectToDelete);
    clearSelection();
    countSelectSize();
}

void MediaCategoryListViewModel::changeType(qint64 type)
{
    m_type.setValue(type);
    // Type 0 has no bar, so it is not passed on and an existing bar keeps its last type.
    if (m_bar && type > 0)
        m_bar->changeType(type);
}

DirBottomOprateViewModel &MediaCategoryListViewModel::getDirBottomOprateViewModel()
{
    if (!m_bar) {
        m_bar = std::make_unique<DirBottomOprateViewModel>();
        // The content is copied only here, so setContent() has to run before the first call.
        m_bar->changeContent(m_content);
        m_bar->changeType(m_type.value());
        // The bar lives and dies with this model, so the subscription may hold it plainly.
        m_barClicks = m_bar->clickSignal().subscribe([this](const QString &click) {
            switch (click.toInt()) {
            case 1: return clickLeftButton();
            case 2: return clickRightButton();
            case 3: return clickOneButton();
            default: return;
            }
        });
    }
    return *m_bar;
}

void MediaCategoryListViewModel::sendActionType(int type, int code, const QString &message)
{
    m_actionSignal.sendNext({{QStringLiteral("type"), type}, {QStringLiteral("code"), code}, {QStringLiteral("msg"), message}});
}

void MediaCategoryListViewModel::sendLoadFailed(const QString &message)
{
    m_loadSignal.sendNext({{QStringLiteral("code"), -1}, {QStringLiteral("msg"), message}});
}

void MediaCategoryListViewModel::clickLeftButton()
{
    switch (type()) {
    case Idle: return continueDownload();
    case SelectToDelete:
    case SelectToDownload: return selectAll();
    case Downloading: return suspendDownload();
    default: return;
    }
}

void MediaCategoryListViewModel::clickRightButton()
{
    switch (type()) {
    case Idle:
    case Downloading: return clickDownloadAll();
    case SelectToDelete: return deleteSelect();
    case SelectToDownload: return downloadSelect();
    default: return;
    }
}

void MediaCategoryListViewModel::clickOneButton()
{
    if (type() == CacheLatest)
        clickDownloadAll();
}
