#pragma once
// The message centre "消 息": five message kinds (评论, 转发, 赞, 粉丝, 私信), each opening
// its page, over two fixed announcements. The comments, forwards and likes pages are
// empty pages with a title; 粉丝 opens the signed-in reader's fans list (nothing
// happens while nobody is signed in); 私信 opens the private messages.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/AttributedString.h"
#include "platform/TableView.h"

#include <QVariantList>

#include <memory>

class QKTableView;
namespace platform {
class Label;
}

class AnnouncementTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("AnnouncementTableViewCell");

    explicit AnnouncementTableViewCell(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    platform::View *lineView() const { return m_lineView; }
    // The width the notice wraps at.
    static qreal contentWidth();

    void configIcon(const platform::AttributedString &icon, const QString &name, const QString &time, const QString &content);
    qreal fittingHeight(qreal width) const override;

protected:
    void layoutSubviews() override;

private:
    qreal contentHeight() const;

    platform::Label *m_iconLabel;
    platform::Label *m_nameLabel;
    platform::Label *m_timeLabel;
    platform::Label *m_contentLabel;
    platform::View *m_lineView;
};

class MessageTypeListController : public ZRBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kKindRowHeight = 40;

    static MessageTypeListController *instance();
    explicit MessageTypeListController(QObject *parent = nullptr);
    ~MessageTypeListController() override;

    QKTableView *qkTableView() const { return m_qkTableView; }
    QVariantList typeList() const { return m_typeList; }

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void configNote(AnnouncementTableViewCell *cell, const QVariantMap &note) const;

    QKTableView *m_qkTableView = nullptr;
    QVariantList m_typeList;
    QVariantList m_noteList;
    std::unique_ptr<AnnouncementTableViewCell> m_noteCell;
};

// A message kind's page that shows only its title.
class MessageKindPage : public ZRBaseViewController {
    Q_OBJECT
public:
    explicit MessageKindPage(QString title, QObject *parent = nullptr);
    QKTableView *qkTableView() const { return nullptr; }

protected:
    void viewDidLoad() override;

private:
    QString m_title;
};

class MyCommentViewController : public MessageKindPage {
    Q_OBJECT
public:
    static MyCommentViewController *instance() { return new MyCommentViewController; }
    MyCommentViewController() : MessageKindPage(QStringLiteral("评论")) {}
};

class MyForwardViewController : public MessageKindPage {
    Q_OBJECT
public:
    static MyForwardViewController *instance() { return new MyForwardViewController; }
    MyForwardViewController() : MessageKindPage(QStringLiteral("转发")) {}
};

class MyFavoriteViewController : public MessageKindPage {
    Q_OBJECT
public:
    static MyFavoriteViewController *instance() { return new MyFavoriteViewController; }
    MyFavoriteViewController() : MessageKindPage(QStringLiteral("赞")) {}
};
