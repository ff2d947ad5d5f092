#pragma once
// The comment panel in the last row of the tablet detail page's right table: the novel's
// short comments (pinned ones first, in their own section) or its reviews, with
// pull-to-refresh, the next page asked for near the end of the list, a tap that reports
// the comment to the page and the useful vote on a review (NovelDetailLongCmtTableViewCell).
//
// The panel shows the lists of the page's NovelCommentViewModel, which the page owns; the
// votes go through a review model of its own.

#include "platform/AttributedString.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QImage>
#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class CommentTextView;
class QKTableView;
class ZRStarRatingView;
class LongCmtDetailViewModel;
class NovelCommentViewModel;
class NovelDetailLongCmtTableViewCell;

class NovelDetailLongCmtTableViewCellDelegate {
public:
    virtual ~NovelDetailLongCmtTableViewCellDelegate() = default;
    virtual void NovelDetailLongCmtTableViewCellDelegatePress(qint64 tag, qint64 cmtId, qint64 row,
                                                              NovelDetailLongCmtTableViewCell *lcmtCell) = 0;
};

// One review: avatar, title, name with role, score stars, time, text, a reply box (tag 2)
// and a useful box (tag 1) with a "+1" that rises once per display.
class NovelDetailLongCmtTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailLongCmtTableViewCellIndentifier");
    enum Tag : qint64 { UsefulTag = 1, ReplyTag = 2 };

    explicit NovelDetailLongCmtTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    qint64 usefulCount() const { return m_usefulCount; }
    qint64 cmtId() const { return m_cmtId; }
    void setCmtId(qint64 cmtId) { m_cmtId = cmtId; }
    qint64 curRow() const { return m_curRow; }
    void setCurRow(qint64 row) { m_curRow = row; }
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    void setDelegate(NovelDetailLongCmtTableViewCellDelegate *delegate) { m_delegate = delegate; }

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *usefulCountLabel() const { return m_usefulCountLabel; }
    platform::Label *replayCountLabel() const { return m_replayCountLabel; }
    platform::Label *addOneLabel() const { return m_addOneLabel; }
    platform::Button *usefulBtn() const { return m_usefulBtn; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::ImageView *iconImageView() const { return m_iconImageView; }
    // What the avatar shows while the reviewer's picture loads.
    static QImage placeholder();

    // The review's text as the row draws it: its emoticon codes as pictures, like the
    // comment rows beside it.
    static platform::AttributedString contentText(const QString &content, double lineSpacing);
    // The height of that text at `width`.
    static qreal contentHeight(const QString &content, qreal width, double lineSpacing);
    // The text as drawn now (the lines that fit, an ellipsis after a cut).
    QString shownContent() const;

    void configCellData(const QString &avatarUrl, const QString &title, const QString &diaplayName, qint64 replayCount,
                        qint64 usefulCount, float point, const QString &timeString, const QString &content,
                        double contentLineSpancing, const QString &roseName);
    void myBtnPress(platform::Button *sender);
    void displayRowLabel();

protected:
    void layoutSubviews() override;

private:
    qint64 m_usefulCount = 0;
    qint64 m_cmtId = 0;
    qint64 m_curRow = 0;
    qint64 m_type = 1;
    NovelDetailLongCmtTableViewCellDelegate *m_delegate = nullptr;
    platform::ImageView *m_iconImageView;
    platform::Label *m_titleLabel;
    platform::Label *m_nameLabel;
    ZRStarRatingView *m_pointView;
    platform::Label *m_timeLabel;
    CommentTextView *m_contentLabel;
    platform::View *m_replayView;
    platform::Label *m_replayIconLabel;
    platform::Label *m_replayCountLabel;
    platform::Button *m_replayBtn;
    platform::View *m_usefulView;
    platform::Label *m_usefulIconLabel;
    platform::Label *m_usefulCountLabel;
    platform::Button *m_usefulBtn;
    platform::Label *m_addOneLabel;
};

class NovelDetailRightCmtsListlTableViewCellDelegate {
public:
    virtual ~NovelDetailRightCmtsListlTableViewCellDelegate() = default;
    // A null map for a row outside the lists.
    virtual void novelDetailRightCmtsListlTableViewCellSelected(qint64 kind, const QVariantMap &commentDetail) = 0;
};

class NovelDetailRightCmtsListlTableViewCell : public platform::TableViewCell,
                                               public platform::TableViewDataSource,
                                               public platform::TableViewDelegate,
                                               public NovelDetailLongCmtTableViewCellDelegate {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailRightCmtsListlTableViewCell");
    enum Kind : qint64 { Short = 0, Long = 1 };
    static constexpr qreal kShortEmptyHeight = 70;
    static constexpr qreal kLongEmptyHeight = 190;
    static constexpr qreal kLongMaxHeight = 240;
    // The next page is asked for when a row this close to the end shows.
    static constexpr qint64 kPagingDistance = 10;
    // Whether a row showing asks for the next page of a list `listLength` long (the
    // short comments' normal list, or the reviews): a row of either short section
    // counts by its index, so pinned rows near that length ask too.
    static bool asksNextPage(qint64 listLength, int row) { return listLength > 0 && listLength - row <= kPagingDistance; }

    explicit NovelDetailRightCmtsListlTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~NovelDetailRightCmtsListlTableViewCell() override;

    qint64 commentType() const { return m_commentType; }
    qint64 nid() const { return m_nid; }
    QKTableView *tableView() const { return m_tableView; }
    void setDelegate(NovelDetailRightCmtsListlTableViewCellDelegate *delegate) { m_delegate = delegate; }
    // The screen whose view carries the panel's HUDs.
    void setFromVC(platform::ViewController *screen) { m_fromVC = screen; }
    // The first model is kept (not owned) and loaded; later calls are ignored.
    void setCommentViewModel(NovelCommentViewModel *model);
    void configCellData(qint64 kind, qint64 novelId);

    // The height of a row for its comment dictionary at the list's width.
    qreal rowHeight(qint64 kind, const QVariant &comment) const;
    void lcmtFavourToServer(qint64 cmtId, qint64 row, NovelDetailLongCmtTableViewCell *cell);

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void NovelDetailLongCmtTableViewCellDelegatePress(qint64 tag, qint64 cmtId, qint64 row,
                                                      NovelDetailLongCmtTableViewCell *lcmtCell) override;

protected:
    void layoutSubviews() override;

private:
    void initViewModelSigal();
    void listAnswered(const QString &text);
    void favAnswered(const QString &text);
    QVariant commentAt(const platform::IndexPath &indexPath) const;
    void pageIfNearEnd(const platform::IndexPath &indexPath);

    qint64 m_commentType = 0;
    qint64 m_nid = 0;
    QKTableView *m_tableView;
    NovelDetailRightCmtsListlTableViewCellDelegate *m_delegate = nullptr;
    QPointer<platform::ViewController> m_fromVC;
    NovelCommentViewModel *m_model = nullptr;
    std::shared_ptr<LongCmtDetailViewModel> m_likeModel;
    QPointer<NovelDetailLongCmtTableViewCell> m_favLongCmtCell;
    qint64 m_curFavRow = -1;
    QList<platform::reactive::Disposable> m_subscriptions;
};
