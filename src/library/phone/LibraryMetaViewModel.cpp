#include "library/phone/LibraryMetaViewModel.h"

#include "library/phone/LibraryListViewController.h"
#include "shell/LocaleService.h"

LibraryMetaViewModel::LibraryMetaViewModel(quint64 libraryMetaType)
    : m_libraryMetaType(libraryMetaType),
      m_metaName(metaNameForType(libraryMetaType)),
      m_channelList(getChannelNameList(libraryMetaType))
{
}

LibraryMetaViewModel::LibraryMetaViewModel(const QString &typeName, qint64 typeId)
    : m_libraryMetaType(kCategoryMetaType),
      m_metaName(typeName),
      m_channelList(getChannelNameList(kCategoryMetaType)),
      m_typeId(typeId)
{
}

QString LibraryMetaViewModel::metaNameForType(quint64 libraryMetaType)
{
    switch (libraryMetaType) {
    case 0: return localText("轻小说");
    case 1: return localText("排行");
    case 2: return localText("日轻");
    default: return QLatin1String("");
    }
}

QStringList LibraryMetaViewModel::getChannelNameList(quint64 libraryMetaType)
{
    QStringList names;
    switch (libraryMetaType) {
    case 0: names = {QStringLiteral("全部作品"), QStringLiteral("签约VIP作品")}; break;
    case 1:
        names = {QStringLiteral("原创"), QStringLiteral("热销"), QStringLiteral("日轻"),
                 QStringLiteral("新书"), QStringLiteral("月票"), QStringLiteral("收藏")};
        break;
    case 2: names = {QStringLiteral("最新更新"), QStringLiteral("热门推荐"), QStringLiteral("经典完结")}; break;
    default: names = {QStringLiteral("最新更新"), QStringLiteral("热门推荐"), QStringLiteral("最受好评")}; break;
    }
    for (QString &name : names)
        name = localText(name);
    return names;
}

quint64 LibraryMetaViewModel::listTypeFor(quint64 libraryMetaType, qint64 channel)
{
    switch (libraryMetaType) {
    case 0: return channel == 1 ? 2 : 1;
    case 1:
        if (channel >= 0 && channel <= 3)
            return quint64(channel) + 3;
        return channel == 4 ? 7 : 8;
    case 2: return channel == 0 ? 9 : channel == 1 ? 10 : 11;
    case 3: return channel == 0 ? 12 : channel == 1 ? 13 : 14;
    default: return 0;
    }
}

void LibraryMetaViewModel::changeChannelIndex(qint64 channel)
{
    if (channel != m_channelIndex.value())
        m_channelIndex.setValue(channel);
}

LibrarySinglePagerViewController *LibraryMetaViewModel::vcForIndex(qint64 channel) const
{
    LibrarySinglePagerViewController *page = nullptr;
    if (m_libraryMetaType > kCategoryMetaType)
        page = new LibrarySinglePagerViewController;
    else if (m_libraryMetaType == kCategoryMetaType)
        page = LibraryListViewController::instanceWithLibraryListType(listTypeFor(m_libraryMetaType, channel), m_typeId);
    else
        page = LibraryListViewController::instanceWithLibraryListType(listTypeFor(m_libraryMetaType, channel));
    page->setChannelIndex(quint64(channel));
    return page;
}
