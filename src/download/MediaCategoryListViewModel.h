#pragma once
// The base of the chapter directory lists (albums, novels): the list type, the edit
// flag, what edit mode selects for, the bottom bar's model, the mapping of bar taps to
// operations by type, and the two signals a list screen follows.
//
// List types: 0 plain directory (no bar), 1 idle (continue / download all), 2 edit mode
// selecting for deletion (select all / delete), 3 edit mode selecting for download
// (select all / download), 4 downloading (pause / download all), 5 cache-latest only
// (one button, download all). A tap that the current type has no button for does nothing.
//
// loadSignal carries {"code": 1} after the lists were (re)filled, {"code": -1, "msg"}
// when loading failed; actionSignal carries {"type": 0, "code": 0, "msg"}, a tip for
// the user. Both, and the changes of `type` and `editing`, come on the main thread.
//
// MediaCategoryLists<Traits> below holds the volumes, the chapters and the selection.
// The selection holds each chapter (by its chapter id) and each volume (by its volume
// id) once, so a record from an earlier fill of the lists is the same entry as its
// successor: unticking after a reload takes it out.

#include "platform/IndexPath.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariantMap>

#include <memory>
#include <optional>

class DirBottomOprateViewModel;

class MediaCategoryListViewModel {
public:
    enum ListType : qint64 {
        Plain = 0,
        Idle = 1,
        SelectToDelete = 2,
        SelectToDownload = 3,
        Downloading = 4,
        CacheLatest = 5
    };
    enum Content : qint64 { NovelContent = 0, AlbumContent = 1, ComicContent = 2 };

    MediaCategoryListViewModel();
    virtual ~MediaCategoryListViewModel();
    MediaCategoryListViewModel(const MediaCategoryListViewModel &) = delete;
    MediaCategoryListViewModel &operator=(const MediaCategoryListViewModel &) = delete;

    bool editing() const { return m_editing.value(); }
    platform::reactive::Signal<bool> editingSignal() const { return m_editing.signal(); }
    qint64 type() const { return m_type.value(); }
    platform::reactive::Signal<qint64> typeSignal() const { return m_type.signal(); }
    qint64 selectType() const { return m_selectType; }
    qint64 content() const { return m_content; }
    qint64 viewType() const { return m_viewType; }
    void setViewType(qint64 viewType) { m_viewType = viewType; }
    bool hasLoadOnlineData() const { return m_hasLoadOnlineData; }

    platform::reactive::Signal<QVariantMap> loadSignal() const { return m_loadSignal.signal(); }
    platform::reactive::Signal<QVariantMap> actionSignal() const { return m_actionSignal.signal(); }

    virtual void initType(qint64 type) { Q_UNUSED(type) }
    virtual void load() {}
    virtual void reload() {}
    virtual void toggleEditing();
    void changeType(qint64 type);
    void changeSelectTyep(qint64 selectType) { m_selectType = selectType; }

    virtual int sections() const { return 0; }
    virtual int rowsOfSections(int section) const;

    // Made on first use with the list's content and current type; one per list.
    DirBottomOprateViewModel &getDirBottomOprateViewModel();

    // The row of the last listened or read chapter.
    virtual std::optional<platform::IndexPath> currentIndexPath() { return std::nullopt; }

    void sendActionType(int type, int code, const QString &message);
    void sendActionMessage(const QString &message) { sendActionType(0, 0, message); }

    virtual void continueDownload() {}
    virtual void suspendDownload() {}
    virtual void clickDownloadAll() {}
    virtual void selectAll() {}
    virtual void deleteSelect() {}
    virtual void downloadSelect() {}
    virtual void countSelectSize() {}

    void clickLeftButton();
    void clickRightButton();
    void clickOneButton();

protected:
    // The type a list returns to when edit mode ends.
    virtual qint64 typeAfterEditing() { return Idle; }
    virtual void clearSelection() {}
    void setContent(qint64 content) { m_content = content; }
    void setHasLoadOnlineData(bool loaded) { m_hasLoadOnlineData = loaded; }
    void sendLoaded() { m_loadSignal.sendNext({{QStringLiteral("code"), 1}}); }
    void sendLoadFailed(const QString &message);
    const QObject *guard() const { return m_lifetime.guard(); }

private:
    platform::reactive::Property<bool> m_editing{false, QStringLiteral("MediaCategoryListViewModel editing")};
    platform::reactive::Property<qint64> m_type{0, QStringLiteral("MediaCategoryListViewModel type")};
    qint64 m_selectType = 0;
    qint64 m_content = 0;
    qint64 m_viewType = 0;
    bool m_hasLoadOnlineData = false;
    platform::reactive::Subject<QVariantMap> m_loadSignal{QStringLiteral("MediaCategoryListViewModel loadSignal")};
    platform::reactive::Subject<QVariantMap> m_actionSignal{QStringLiteral("MediaCategoryListViewModel actionSignal")};
    std::unique_ptr<DirBottomOprateViewModel> m_bar;
    platform::reactive::Disposable m_barClicks;
    platform::Lifetime m_lifetime;
};

// The lists of one kind of records. Traits names the volume and chapter records and
// their keys: volumeKey (the volume's id), chapterKey (the chapter's id) and
// volumeOf (the id of the chapter's volume).
template <class Traits>
class MediaCategoryLists : public MediaCategoryListViewModel {
public:
    using Volume = typename Traits::Volume;
    using Chapter = typename Traits::Chapter;

    const QList<Volume> &volumeList() const { return m_volumeList; }
    const QList<Chapter> &allChapsList() const { return m_allChapsList; }
    QList<Chapter> chaptersOfVolume(qint64 volumeKey) const { return m_volumeChapsDict.value(volumeKey); }
    const QList<Volume> &selectHeaderList() const { return m_selectHeaderList; }
    const QList<Chapter> &selectCellList() const { return m_selectCellList; }

    int sections() const override { return int(m_volumeList.size()); }
    int rowsOfSections(int section) const override
    {
        if (section < 0 || section >= m_volumeList.size())
            return 0;
        return int(m_volumeChapsDict.value(Traits::volumeKey(m_volumeList.at(section))).size());
    }
    const Chapter *chapterAt(const platform::IndexPath &indexPath) const
    {
        if (indexPath.section < 0 || indexPath.section >= m_volumeList.size())
            return nullptr;
        const auto it = m_volumeChapsDict.constFind(Traits::volumeKey(m_volumeList.at(indexPath.section)));
        if (it == m_volumeChapsDict.cend() || indexPath.row < 0 || indexPath.row >= it->size())
            return nullptr;
        return &it->at(indexPath.row);
    }

    bool isChapterSelected(qint64 chapterKey) const { return m_selectedChapters.contains(chapterKey); }
    bool isVolumeSelected(qint64 volumeKey) const { return m_selectedVolumes.contains(volumeKey); }

    void addSelectHeaders(const QList<Volume> &volumes)
    {
        for (const Volume &volume : volumes) {
            if (!m_selectedVolumes.contains(Traits::volumeKey(volume))) {
                m_selectedVolumes.insert(Traits::volumeKey(volume));
                m_selectHeaderList.append(volume);
            }
        }
    }
    void removeSelectHeaders(const QList<Volume> &volumes)
    {
        for (const Volume &volume : volumes)
            m_selectedVolumes.remove(Traits::volumeKey(volume));
        m_selectHeaderList.removeIf([this](const Volume &v) { return !m_selectedVolumes.contains(Traits::volumeKey(v)); });
    }
    void addSelectCells(const QList<Chapter> &chapters)
    {
        for (const Chapter &chapter : chapters) {
            if (!m_selectedChapters.contains(Traits::chapterKey(chapter))) {
                m_selectedChapters.insert(Traits::chapterKey(chapter));
                m_selectCellList.append(chapter);
            }
        }
        countSelectSize();
    }
    void removeSelectCells(const QList<Chapter> &chapters)
    {
        for (const Chapter &chapter : chapters)
            m_selectedChapters.remove(Traits::chapterKey(chapter));
        m_selectCellList.removeIf([this](const Chapter &c) { return !m_selectedChapters.contains(Traits::chapterKey(c)); });
        countSelectSize();
    }

protected:
    void clearLists()
    {
        m_volumeList.clear();
        m_allChapsList.clear();
        m_volumeChapsDict.clear();
    }
    void appendVolume(const Volume &volume, const QList<Chapter> &chapters)
    {
        m_volumeList.append(volume);
        m_volumeChapsDict.insert(Traits::volumeKey(volume), chapters);
    }
    void setAllChapsList(const QList<Chapter> &chapters) { m_allChapsList = chapters; }
    void appendChapters(const QList<Chapter> &chapters) { m_allChapsList.append(chapters); }
    void clearSelection() override
    {
        m_selectCellList.clear();
        m_selectHeaderList.clear();
        m_selectedChapters.clear();
        m_selectedVolumes.clear();
    }
    void replaceSelection(const QList<Chapter> &chapters, const QList<Volume> &volumes)
    {
        clearSelection();
        addSelectHeaders(volumes);
        for (const Chapter &chapter : chapters) {
            if (!m_selectedChapters.contains(Traits::chapterKey(chapter))) {
                m_selectedChapters.insert(Traits::chapterKey(chapter));
                m_selectCellList.append(chapter);
            }
        }
    }

private:
    QList<Volume> m_volumeList;
    QList<Chapter> m_allChapsList;
    QHash<qint64, QList<Chapter>> m_volumeChapsDict;
    QList<Volume> m_selectHeaderList;
    QList<Chapter> m_selectCellList;
    QSet<qint64> m_selectedChapters;
    QSet<qint64> m_selectedVolumes;
};
