#pragma once
// The chapter section of a comic's page: the header row (title, chapter total and
// update date, the order toggle), the grid row of every chapter as tiles with rounded
// ends (the chapter read last marked) and the show-all row under a collapsed grid. The
// tile and the header's parts are the chapter grid kit's (ComicChapterGrid.h).

#include "comics/detail/screens/ComicChapterGrid.h"
#include "platform/CollectionView.h"
#include "platform/TableViewCell.h"

#include <QVariantList>
#include <QVariantMap>

namespace platform {
class Button;
class Label;
} // namespace platform

class ComicsDetailDirContentTableViewCellDelegte {
public:
    virtual ~ComicsDetailDirContentTableViewCellDelegte() = default;
    virtual void comicsDetailDirContentTableViewCellDelegteTapCell(const QVariantMap &chapter) = 0;
};

class ComicsDetailDirContentTableViewCell : public platform::TableViewCell,
                                            public platform::CollectionViewDataSource,
                                            public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit ComicsDetailDirContentTableViewCell(QWidget *parent = nullptr);
    ~ComicsDetailDirContentTableViewCell() override;

    // An empty list keeps the chapters shown; otherwise the grid shows them and marks
    // the chapter of the comic's visit.
    void configCellData(const QVariantList &chapters, qint64 comicId);
    // Three lines of tiles + 20.
    qreal getDefaultHeight() const;
    // Every tile + 20.
    qreal getContentHeight();
    void setDelegate(ComicsDetailDirContentTableViewCellDelegte *delegate) { m_delegate = delegate; }
    // Tiles that do not answer taps until the comic's details are known.
    void setTilesEnabled(bool enabled) { m_tilesEnabled = enabled; }

    platform::CollectionView *collectionView() const { return m_collectionView; }
    QVariantList dataArray() const { return m_dataArray; }
    QString pathName() const { return m_pathName; }
    int colCount() const { return m_colCount; }

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    platform::CollectionView *m_collectionView;
    QVariantList m_dataArray;
    QString m_pathName;
    qreal m_height = 0;
    int m_colCount;
    bool m_tilesEnabled = true;
    ComicsDetailDirContentTableViewCellDelegte *m_delegate = nullptr;
};

class ComicsDetailDirHeaderTableViewCellDelegate {
public:
    virtual ~ComicsDetailDirHeaderTableViewCellDelegate() = default;
    virtual void comicsDetailDirHeaderTableViewCellOrderByChange(bool isDesc) = 0;
};

class ComicsDetailDirHeaderTableViewCell : public platform::TableViewCell, public ComicChapterOrderHeader {
    Q_OBJECT
public:
    explicit ComicsDetailDirHeaderTableViewCell(QWidget *parent = nullptr);
    void setDelegate(ComicsDetailDirHeaderTableViewCellDelegate *delegate) { m_delegate = delegate; }

protected:
    void layoutSubviews() override;
    void orderChanged(bool isDesc) override;

private:
    ComicsDetailDirHeaderTableViewCellDelegate *m_delegate = nullptr;
};

class ComicsDetailDirFooterTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit ComicsDetailDirFooterTableViewCell(QWidget *parent = nullptr);
    platform::Label *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
};
