#pragma once
// The list of every comic, "漫画": twenty at a time, the kept list shown at once,
// pull-to-refresh, the next page asked for when a row within half a page of the end
// shows; a tap opens the comic's page. The store front's comic section pushes it.

#include "foundation/lists/ItemListTable.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableViewCell.h"

#include <QVariantMap>

#include <chrono>
#include <memory>

class ComicsListViewModel;
class QKStarRatingView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class ComicsListTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("ComicsListTableViewCellIndentifier");
    static constexpr qreal kHeight = 145;

    explicit ComicsListTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    void configCellData(const QVariantMap &comic);
    // The first row has no top line, only the last shows its bottom line.
    void showLines(bool top, bool bottom);

    platform::Label *comicsNameLabel() const { return m_comicsNameLabel; }
    platform::Label *authorNameLabel() const { return m_authorNameLabel; }
    platform::Label *introLabel() const { return m_introLabel; }
    platform::ImageView *comicsCoverImageView() const { return m_comicsCoverImageView; }
    platform::View *topLineImageView() const { return m_topLineImageView; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_comicsCoverImageView;
    platform::Label *m_comicsNameLabel;
    platform::Label *m_authorNameLabel;
    platform::Label *m_introLabel;
    QKStarRatingView *m_starView;
    platform::View *m_topLineImageView;
    platform::View *m_bottomLineImageView;
};

class ComicsListViewController : public ZRBaseViewController, public ItemListTable {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("漫画列表页");
    // The first load waits this long after the screen is set up.
    static constexpr std::chrono::milliseconds kFirstLoadDelay{500};

    explicit ComicsListViewController(QObject *parent = nullptr);
    ~ComicsListViewController() override;

    ComicsListViewModel *viewModel() const { return m_viewModel.get(); }
    QKTableView *tableView() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QVariantList items() const override;
    void bindRow(platform::TableViewCell *cell, int row, const QVariantList &comics) override;
    void openRow(int row, const QVariantList &comics) override;

private:
    std::unique_ptr<ComicsListViewModel> m_viewModel;
};
