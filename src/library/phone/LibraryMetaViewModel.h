#pragma once
// One set of related lists shown as channel tabs over swiping list pages: meta type 0
// (轻小说), 1 (排行), 2 (日轻), or 3, one category's lists under the category's name.
// The selected channel lives here; the tabs and the pages both follow and change it.

#include "platform/reactive/Property.h"

#include <QString>
#include <QStringList>

class LibrarySinglePagerViewController;

class LibraryMetaViewModel {
public:
    static constexpr quint64 kCategoryMetaType = 3;

    explicit LibraryMetaViewModel(quint64 libraryMetaType);
    // Meta type 3: the category's lists, titled with its name as given.
    LibraryMetaViewModel(const QString &typeName, qint64 typeId);

    quint64 libraryMetaType() const { return m_libraryMetaType; }
    QString metaName() const { return m_metaName; }
    QStringList channelList() const { return m_channelList; }
    qint64 typeId() const { return m_typeId; }
    qint64 channelIndex() const { return m_channelIndex.value(); }
    // The current channel at once, then every change.
    platform::reactive::Signal<qint64> channelIndexSignal() const { return m_channelIndex.signal(); }

    // "轻小说", "排行", "日轻" (localised) for 0 to 2; empty for any other type.
    static QString metaNameForType(quint64 libraryMetaType);
    // The channel names; any type but 0 to 2 gets the category's three.
    static QStringList getChannelNameList(quint64 libraryMetaType);
    // The list type of a channel (the channel table above); 0 for a meta type above 3.
    static quint64 listTypeFor(quint64 libraryMetaType, qint64 channel);

    // Stores a different channel and tells; the same one changes nothing.
    void changeChannelIndex(qint64 channel);
    // A new list page for the channel.
    LibrarySinglePagerViewController *vcForIndex(qint64 channel) const;

private:
    quint64 m_libraryMetaType;
    QString m_metaName;
    QStringList m_channelList;
    platform::reactive::Property<qint64> m_channelIndex{0, QStringLiteral("LibraryMetaViewModel channelIndex")};
    qint64 m_typeId = 0;
};
