#pragma once
// What every chapter grid of the comic pages shares: the chapter tile, the order
// header's parts (title, chapter total and update date, the order toggle), the grid's
// header view, and the page
// of chapter tiles in two sections (section 1 holds the tiles under the header) with the
// grey footers that fill the screen below the tiles and pull-to-refresh. The reader's
// chapter directory and the download pages stand on it; subclasses give the tiles and
// what a tap, the order toggle and a pull do.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class ComicsDetailModel;
class QKCollectionView;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// A chapter's tile with rounded ends, in every chapter grid of the comic pages.
class ComicsDetailDirContentCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("ComicsDetailDirContentCollectionViewCellIndentifier");

    explicit ComicsDetailDirContentCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    // The detail grid and the directory: plain, or marked as the chapter read last.
    void configCellData(const QString &title, bool isSelected);
    // The download page: a chapter selected for download shows so, over the mark.
    void configCellData(const QString &title, bool isSelected, bool isDownloaded);

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::View *selectedBGView() const { return m_selectedBGView; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::View *m_normalBGView;
    platform::View *m_selectedBGView;
};

// The order header both grids show, as rows or as the grid's own header: the title,
// "共N话 date", the order's word and arrow (the word of the order the next tap gives:
// "正序" while reversed), and the button over both that turns the order.
class ComicChapterOrderHeader {
public:
    virtual ~ComicChapterOrderHeader() = default;

    void conifgCellData(const QString &title, qint64 totalChaps, const QString &timeLabelText);
    void myBtnPress();

    bool isDesc() const { return m_isDesc; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *descLabel() const { return m_descLabel; }
    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Button *orderButton() const { return m_orderButton; }

protected:
    // Adds the parts to `host`; the button's taps are delivered in `context`.
    void addOrderParts(platform::View *host, QObject *context);
    // Shows the order `isDesc` stands for without telling anyone.
    void showOrder(bool isDesc);
    void layoutOrderParts(qreal width, qreal height) const;
    virtual void orderChanged(bool isDesc) = 0;

private:
    bool m_isDesc = true;
    platform::Label *m_titleLabel = nullptr;
    platform::Label *m_timeLabel = nullptr;
    platform::Label *m_descLabel = nullptr;
    platform::Label *m_iconLabel = nullptr;
    platform::Button *m_orderButton = nullptr;
};

class ComicDirctoryCollectionReusableViewDelegate {
public:
    virtual ~ComicDirctoryCollectionReusableViewDelegate() = default;
    virtual void comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc) = 0;
};

class ComicDirctoryCollectionReusableView : public platform::CollectionReusableView, public ComicChapterOrderHeader {
    Q_OBJECT
public:
    explicit ComicDirctoryCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    void setIsDesc(bool isDesc) { showOrder(isDesc); }
    void setDelegate(ComicDirctoryCollectionReusableViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void layoutSubviews() override;
    void orderChanged(bool isDesc) override;

private:
    ComicDirctoryCollectionReusableViewDelegate *m_delegate = nullptr;
};

class ComicChapterGrid : public ZRBaseViewController,
                         public platform::CollectionViewDataSource,
                         public platform::CollectionViewDelegateFlowLayout,
                         public ComicDirctoryCollectionReusableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 40;

    explicit ComicChapterGrid(std::shared_ptr<ComicsDetailModel> detailModel);
    ~ComicChapterGrid() override;

    // The grid's last footer fills what the rows leave of the screen, at least 10.
    static qreal sectionFooterHeight(qint64 chapterCount, int colCount, qreal screenHeight);

    const std::shared_ptr<ComicsDetailModel> &detailModel() const { return m_detailModel; }
    QKCollectionView *collectionView() const;
    ComicDirctoryCollectionReusableView *headerView() const { return m_headerView.data(); }
    int colCount() const { return m_colCount; }
    // The tile of one chapter, when the grid shows it.
    platform::CollectionViewCell *tileAt(int row) const;

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Builds the grid; call from viewDidLoad once the model has loaded.
    void buildGrid(const QString &tileReuseId);
    void endPull();
    // Where the grid goes in the content view: all of it, unless a subclass keeps a part.
    virtual QRectF gridFrame();

    virtual int chapterCount() const = 0;
    virtual void configureTile(platform::CollectionViewCell *cell, int row) = 0;
    virtual void tappedTile(int row) = 0;
    virtual void pulled() = 0;
    virtual qreal headerHeight() const { return 40; }
    // Whether the header shows the reversed order.
    virtual bool headerIsDesc() const = 0;

    QList<platform::reactive::Disposable> m_subscriptions;

private:
    std::shared_ptr<ComicsDetailModel> m_detailModel;
    QString m_tileReuseId;
    QPointer<QKCollectionView> m_collectionView;
    QPointer<ComicDirctoryCollectionReusableView> m_headerView;
    int m_colCount = 4;
};
