#pragma once
// The downloaded chapters of one comic: every chapter on the device or waiting in the
// picture queue as a tile with its progress (blue when done), the bar at the foot to
// pause or continue the comic's downloads and to queue every stored chapter in one tap,
// the order toggle and pull-to-refresh. A tapped chapter opens in the reader, which
// reads downloaded pictures without a network. Opened by name from the chapter picking
// page and from the downloads on the shelf.

#include "comics/download/ComicChapterGridPage.h"

#include "platform/reactive/Signal.h"

#include <QPointer>
#include <QSizeF>
#include <QVariantMap>

class ComicCategoryListViewModel;
class ComicsChaps;
namespace platform {
class Label;
class View;
} // namespace platform

class ComicCategoryDownloadCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("ComicCategoryDownloadCollectionViewCellIndentifier");

    explicit ComicCategoryDownloadCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~ComicCategoryDownloadCollectionViewCell() override;

    void configCellData(const QString &title, double downloadPercent);
    // A bar for 0 < fraction < 1; from 1 on the tile takes the done look.
    void setDownloadProgress(double fraction);
    // Follows the picture queue's finished pictures of this chapter until reused.
    void bindComicChaps(const ComicsChaps &chapter, qint64 comicId);
    // The same over another queue's progress messages.
    void bindComicChaps(const ComicsChaps &chapter, qint64 comicId, const platform::reactive::Signal<QVariantMap> &progress);
    void prepareForReuse() override;

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::View *selectedBGView() const { return m_selectedBGView; }
    bool progressVisible() const;
    double progress() const { return m_progress; }
    bool isDone() const;

protected:
    void layoutSubviews() override;

private:
    void setDone(bool done);
    void endListening();
    void setTitle(const QString &title);

    platform::Label *m_titleLabel;
    platform::View *m_normalBGView;
    platform::View *m_selectedBGView;
    platform::View *m_progressTrack;
    platform::View *m_progressFill;
    double m_progress = 0;
    QString m_pathName;
    qint64 m_comicId = 0;
    platform::reactive::Disposable m_downloadDispose;
};

class ComicCategoryListViewController : public ComicChapterGridPage {
    Q_OBJECT
public:
    // The opener's arguments: "comic" (the record's json) or "comicId".
    static ComicCategoryListViewController *instanceWithArguments(const QVariantMap &arguments);
    explicit ComicCategoryListViewController(std::shared_ptr<ComicsDetailModel> detailModel);
    ~ComicCategoryListViewController() override;

    ComicCategoryListViewModel *viewModel() const { return m_viewModel.get(); }
    ComicCategoryDownloadCollectionViewCell *tile(int row) const;
    void comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int chapterCount() const override;
    void configureTile(platform::CollectionViewCell *cell, int row) override;
    void tappedTile(int row) override;
    void pulled() override;
    qreal headerHeight() const override { return 44; }
    bool headerIsDesc() const override { return m_isDesc; }

private:
    void initSingal();
    void setupBottomView(qint64 type);

    std::unique_ptr<ComicCategoryListViewModel> m_viewModel;
    bool m_isDesc = true;
};
