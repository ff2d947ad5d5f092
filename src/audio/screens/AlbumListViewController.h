#pragma once
// The store front's list of audio dramas, "有声小说 / 电台": the newest albums ten at a
// time over an AlbumListViewModel, the cached first page at once, pull-to-refresh, the
// next page asked for ahead of the end; a tap opens the album through the hub.

#include "audio/AlbumRecords.h"
#include "foundation/lists/ItemListTable.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableViewCell.h"

#include <memory>

class AlbumListViewModel;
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
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *introLabel() const { return m_introLabel; }
    // The line along the top shows on the first row only: below it, the row above ends in
    // its own bottom line there, and two lines would meet as one twice as thick.
    void setTopLineHidden(bool hidden);
    bool isTopLineHidden() const;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    Album m_album;
    platform::ImageView *m_coverImageView;
    platform::Label *m_albumLabel;
    platform::Label *m_audioLabel;
    platform::Label *m_introLabel;
    platform::View *m_line1; // along the top
    platform::View *m_line2; // along the bottom
};

class AlbumListViewController : public ZRBaseViewController, public ItemListTable {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("有声列表页");

    // Starts loading at once, before the screen shows.
    static AlbumListViewController *instance();
    explicit AlbumListViewController(std::shared_ptr<AlbumListViewModel> viewModel, QObject *parent = nullptr);
    ~AlbumListViewController() override;

    AlbumListViewModel *viewModel() const { return m_viewModel.get(); }
    QKTableView *qkTableView() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QVariantList items() const override;
    void bindRow(platform::TableViewCell *cell, int row, const QVariantList &albums) override;
    void openRow(int row, const QVariantList &albums) override;

private:
    std::shared_ptr<AlbumListViewModel> m_viewModel;
};
