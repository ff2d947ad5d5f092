#pragma once
// What the album and comic detail pages share: their grouped table with its common rows
// (the section titles, the introduction, the write-comment row, the no-comment tip, the
// short comments, the comment total, the author and the author's works) and its spaced
// footers. The kit keeps one instance of each shared row, tells the page's delegates
// what those rows report, and deletes the rows no table holds when it goes. Each page
// keeps its own row switch: it names its rows and their order; the kit fills them.

#include "detail/kit/MediaDetailCells.h"
#include "detail/kit/MediaDetailCommentOperateTableViewCell.h"
#include "platform/IndexPath.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QString>

class NovelDetailSimpleCmtTableViewCell;
class QKTableView;
namespace platform {
class ViewController;
}

// One kept instance of a row: made on first need and kept when a table lets it go. The
// detail pages' rows show no selection: their taps land on the buttons and items inside.
template <class Cell>
Cell *keptDetailCell(QPointer<Cell> &slot)
{
    if (!slot) {
        slot = new Cell;
        slot->setKeptWhenRemoved(true);
        slot->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    return slot.data();
}

class MediaDetailPageKit {
public:
    // Who hears the shared rows: the page.
    struct Delegates {
        MediaDetailCommentOperateTableViewCellDelegate *writeComment = nullptr;
        MediaDetailCmtBottomTableViewCellDelegate *allComments = nullptr;
        MediaDetailAuthorNovelsTableViewCellDelegate *authorWorks = nullptr;
    };

    MediaDetailPageKit(const QString &commonCellId, const QString &footerId, Delegates delegates);
    ~MediaDetailPageKit();
    MediaDetailPageKit(const MediaDetailPageKit &) = delete;
    MediaDetailPageKit &operator=(const MediaDetailPageKit &) = delete;

    // The page's table: no separators, pulled to refresh, no loading of more, the shared
    // rows and footer registered.
    QKTableView *makeTable(platform::TableView::Style style, const QColor &background,
                           platform::TableViewDataSource *dataSource, platform::TableViewDelegate *delegate) const;

    // A section's title in a plain row.
    platform::TableViewCell *titleRow(platform::TableView *tableView, const platform::IndexPath &indexPath,
                                      const QString &title) const;
    platform::TableViewCell *commonRow(platform::TableView *tableView, const platform::IndexPath &indexPath) const;
    MediaDetailIntroduceTableViewCell *introduceRow(const QString &introduction);
    MediaDetailCommentOperateTableViewCell *writeCommentRow();
    MediaDetailNoCmtTipTableViewCell *noCommentTipRow(qint64 commentType);
    platform::TableViewCell *commentRow(platform::TableView *tableView, const platform::IndexPath &indexPath,
                                        const QVariantMap &comment) const;
    MediaDetailCmtBottomTableViewCell *allCommentsRow(qint64 total);
    MediaDetailAuthorInfoTableViewCell *authorRow(const QString &avatar, const QString &name, const QString &introduction);
    MediaDetailAuthorNovelsTableViewCell *authorWorksRow(const QVariantList &works, int kind);

    // Heights of the rows that measure themselves, at the table's width.
    static qreal rowWidth(platform::TableView *tableView);
    static qreal introduceHeight(platform::TableViewCell *filled, qreal width);
    static qreal authorHeight(platform::TableViewCell *filled, qreal width);
    qreal commentHeight(const QVariantMap &comment, qreal width);

    // A section's footer: ten points of space with the lines asked for.
    platform::View *footer(platform::TableView *tableView, bool topLine, bool bottomLine) const;

    // Opens the phone login page when nobody is signed in; whether it did.
    static bool openLoginIfSignedOut(platform::ViewController *from);

private:
    QString m_commonCellId;
    QString m_footerId;
    Delegates m_delegates;
    QPointer<MediaDetailIntroduceTableViewCell> m_introduce;
    QPointer<MediaDetailCommentOperateTableViewCell> m_commentOperate;
    QPointer<MediaDetailNoCmtTipTableViewCell> m_noCmtTip;
    QPointer<MediaDetailCmtBottomTableViewCell> m_cmtBottom;
    QPointer<MediaDetailAuthorInfoTableViewCell> m_authorInfo;
    QPointer<MediaDetailAuthorNovelsTableViewCell> m_authorNovels;
    QPointer<NovelDetailSimpleCmtTableViewCell> m_measureComment;
};
