#pragma once
// The store front's list of audio dramas, "有声小说 / 电台": the newest albums ten at a
// time over an AlbumListViewModel, the cached first page at once, pull-to-refresh, the
// next page asked for ahead of the end; a tap opens the album through the hub.

#include "audio/AlbumRecords.h"
#include "library/phone/StoreFrontTopBar.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class AlbumListViewModel;
class QKTableView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class AlbumListTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("AlbumListTableViewCell");
    static constexpr qreal kHeight = 100;

    explicit AlbumListTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    void bindAlbum(const Album &album);
    const Album &album() const { return m_album; }
    platform::Label *albumLabel() const { return m_albumLabel; }
    platform::Label *audioLabel() const { return m_audioLabel; }
    platform::Label *introLabel() const { return m_introLabel; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    Album m_album;
    platform::ImageView *m_coverImageView;
    platform::Label *m_albumLabel;
    platform::Label *m_audioLabel;
    platform::Label *m_introLabel;
    platform::View *m_line1;
};

class AlbumListViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("有声列表页");

    // Starts loading at once, before the screen shows.
    static AlbumListViewController *instance();
    explicit AlbumListViewController(std::shared_ptr<AlbumListViewModel> viewModel, QObject *parent = nullptr);
    ~AlbumListViewController() override;

    AlbumListViewModel *viewModel() const { return m_viewModel.get(); }
    QKTableView *qkTableView() const;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<AlbumListViewModel> m_viewModel;
    StoreFrontTopBar::Parts m_topBar;
    QPointer<QKTableView> m_tableView;
    QList<platform::reactive::Disposable> m_subscriptions;
};
