#pragma once
// The follow list (type 0, 关注) or the fans list (type 1, 粉丝) of an account. It loads
// nothing yet: its model's loads are empty, and the list shows ten sample rows with a
// placeholder introduction, then an end-of-list row.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"

#include <QVariantList>

#include <memory>

class QKTableView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class UserFollowViewModel {
public:
    enum Type : qint64 { Follows = 0, Fans = 1 };

    UserFollowViewModel(qint64 accountId, qint64 type);

    qint64 accountId() const { return m_accountId; }
    qint64 type() const { return m_type; }
    // "关注" for type 0, "粉丝" for any other.
    QString title() const { return m_title; }
    qint64 page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    QVariantList list() const { return m_list; }

    void load() {}
    void reload() {}
    void loadNext() {}

private:
    qint64 m_accountId;
    qint64 m_type;
    QString m_title;
    qint64 m_page = 0;
    bool m_loading = false;
    bool m_loadAll = false;
    QVariantList m_list;
};

class UserFollowTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("UserFollowTableViewCell");
    // Seven characters repeated 34 times.
    static QString placeholderIntro();

    explicit UserFollowTableViewCell(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

    platform::ImageView *avatarImageView() const { return m_avatarImageView; }
    platform::Label *vipLabel() const { return m_vipLabel; }
    platform::Label *introLabel() const { return m_introLabel; }
    platform::Label *followLabel() const { return m_followLabel; }
    // The width the introduction wraps at: the screen's less the avatar's and the follow
    // button's columns.
    static qreal introWidth();

    qreal fittingHeight(qreal width) const override;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    qreal introHeight() const;

    platform::ImageView *m_avatarImageView;
    platform::Label *m_flagLabel;
    platform::Label *m_authorLabel;
    platform::Label *m_vipLabel;
    platform::Label *m_introLabel;
    platform::Label *m_followIconLabel;
    platform::Label *m_followLabel;
};

class EndFlagTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("EndFlagTableViewCell");
    explicit EndFlagTableViewCell(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

protected:
    void layoutSubviews() override;

private:
    platform::View *m_baseLineView;
    platform::Label *m_endLabel;
    qreal m_lineWidth;
};

class UserFollowViewController : public ZRBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSampleRows = 10;
    static constexpr qreal kEndRowHeight = 50;

    static UserFollowViewController *instanceWithViewModel(std::unique_ptr<UserFollowViewModel> viewModel);
    explicit UserFollowViewController(std::unique_ptr<UserFollowViewModel> viewModel, QObject *parent = nullptr);
    ~UserFollowViewController() override;

    UserFollowViewModel *viewModel() const { return m_viewModel.get(); }
    QKTableView *qkTableView() const { return m_qkTableView; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::unique_ptr<UserFollowViewModel> m_viewModel;
    QKTableView *m_qkTableView = nullptr;
    std::unique_ptr<UserFollowTableViewCell> m_sizingCell;
};
