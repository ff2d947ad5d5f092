/*
 * Holds the state of a bottom bar and turns it into what the bar displays. The size setter stores
 * a value and announces it; look then builds labels, icons and size texts afresh from the current
 * type, content and sizes.
 */
#include "download/DirBottomOprateViewModel.h"

#include "data/store/SandboxDirInfo.h"

#include <QStringList>

namespace {
const QString kDownloadIcon = QStringLiteral("download_download_icon");
const QString kSelectIcon = QStringLiteral("download_selete_icon");
const QString kMouseIcon = QStringLiteral("mouse");
const QString kCacheLatest = QStringLiteral("一键缓存最新内容");
} // namespace

DirBottomOprateViewModel::DirBottomOprateViewModel() = default;

DirBottomOprateViewModel::~DirBottomOprateViewModel()
{
    // Completing both signals tells subscribers that nothing more will come.
    m_clickSignal.sendCompleted();
    m_sizeChanges.sendCompleted();
}

void DirBottomOprateViewModel::setSize(quint64 &field, quint64 size)
{
    // The field is written before the signal goes out, so a subscriber that calls look sees the
    // new size. Setting an equal size signals again.
    field = size;
    m_sizeChanges.sendNext(size);
}

bool DirBottomOprateViewModel::greaterIOS6(const QString &hardwareIdentifier)
{
    static const QStringList oldest = {QStringLiteral("iPhone1,1"), QStringLiteral("iPhone1,2"), QStringLiteral("iPhone2,1"),
                                       QStringLiteral("iPhone3,1"), QStringLiteral("iPhone3,2"), QStringLiteral("iPhone3,3"),
                                       QStringLiteral("iPhone4,1"), QStringLiteral("iPhone5,1"), QStringLiteral("iPhone5,2"),
                                       QStringLiteral("iPhone5,3"), QStringLiteral("iPhone5,4")};
    // Only the listed models give false; an unknown or empty identifier gives true.
    return !oldest.contains(hardwareIdentifier);
}

DirBottomOprateViewModel::Look DirBottomOprateViewModel::look(bool greaterIOS6) const
{
    Look look;
    const qint64 type = m_type.value();
    // Exactly one of the two flags is set for any type. A type outside 1 to 5 still gets its
    // layout, but its icons and titles stay empty.
    look.twoButtons = type <= 4;
    look.oneButton = type >= 5;
    switch (type) {
    case 1:
    case 4:
        look.leftIcon = kDownloadIcon;
        look.leftTitle = type == 1 ? QStringLiteral("继续下载") : QStringLiteral("暂停下载");
        look.rightIcon = kMouseIcon;
        look.rightTitle = kCacheLatest;
        break;
    case 2:
    case 3:
        look.leftIcon = kSelectIcon;
        look.leftTitle = QStringLiteral("全选");
        look.rightIcon = type == 2 ? kMouseIcon : kDownloadIcon;
        look.rightTitle = type == 2 ? QStringLiteral("删除") : QStringLiteral("下载");
        break;
    case 5:
        look.oneIcon = kMouseIcon;
        look.oneTitle = kCacheLatest;
        break;
    default: break;
    }

    // Sizes appear for content 1 alone. Types 1 and 4 show the downloaded size against the total
    // on the left.
    if (m_content == 1) {
        if (type == 1 || type == 4) {
            look.left.shown = true;
            look.left.orange = SandboxDirInfo::stringForFileSize(m_downloadedSize);
            look.left.white = QStringLiteral(" / %1").arg(SandboxDirInfo::stringForFileSize(m_allSize));
        } else if (type == 2 || type == 3) {
            look.right.shown = true;
            look.right.whiteFirst = true;
            look.right.white = QStringLiteral("共");
            // Deleting counts the ticked chapters already downloaded, downloading those still
            // missing: with 3 MB and 5 MB ticked, type 2 shows the 3 and type 3 the 5.
            look.right.orange = SandboxDirInfo::stringForFileSize(type == 2 ? m_selectDownloadedSize
                                                                            : m_selectUnDownloadedSize);
        }
    }
    // Runs last so that it overrides the choice made above; the size on the right is not affected.
    if (!greaterIOS6)
        look.left.shown = false;
    return look;
}
