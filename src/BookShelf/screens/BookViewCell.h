#pragma once
// The one cell of the shelf grid: one shelf entry as a cover with its title under it, a
// mark of its kind (local text book, comic), the new-update badge, and in edit mode a
// veil with the selection mark; or, switched to its add-book form, the last cell of the
// favourites grid. The grid page decides what it shows.
//
// An online novel's cover is kept as a file in the novel's folder of the picture cache,
// named by the digest of the cover's address, and read from there once it is kept; a
// reused cell never shows the picture its last entry was waiting for.

#include "BookShelf/ShelfRecords.h"
#include "platform/CollectionView.h"

#include <QImage>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class BookViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("BookCellIndentifier");
    // The phone's item at scale 1; the grid multiplies it by its ratio.
    static constexpr qreal kPhoneWidth = 92;
    static constexpr qreal kPhoneHeight = 151;
    static constexpr qreal kTabletWidth = 136;
    static constexpr qreal kTabletHeight = 210;

    explicit BookViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void setToBookCell(const MyNovel &entry, bool editor, bool isNeedShowProcesss);
    void setToAddBookCell();
    // Edit mode only.
    void setBookSelected(bool selected);
    // Outside edit mode only.
    void setNewFlag(bool shown);
    void setCover(const QString &address);

    const std::optional<MyNovel> &myNovel() const { return m_myNovel; }
    bool isAddBookCell() const { return m_addBook; }
    bool onEditor() const { return m_onEditor; }
    bool selectedBook() const { return m_selectedBook; }

    platform::ImageView *bookCoverImageView() const { return m_bookCoverImageView; }
    platform::Label *bookTitleLabel() const { return m_bookTitleLabel; }
    platform::Label *localTagView() const { return m_localTag; }
    platform::Label *commicTagView() const { return m_commicTag; }
    platform::Label *lastestTagView() const { return m_lastestTag; }
    platform::ImageView *addBookImageView() const { return m_addBookImageView; }
    platform::View *grayView() const { return m_grayView; }
    platform::ImageView *selectImageView() const { return m_selectImageView; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void showCover(const QImage &image, const QString &forAddress);

    std::optional<MyNovel> m_myNovel;
    bool m_addBook = false;
    bool m_onEditor = false;
    bool m_selectedBook = false;
    // The cover being shown or fetched; an answer for another address is dropped.
    QString m_coverAddress;
    QImage m_defaultBookCover;
    QImage m_selectOnImage;
    QImage m_selectOffImage;
    platform::ImageView *m_bookCoverImageView;
    platform::Label *m_bookTitleLabel;
    platform::Label *m_localTag;
    platform::Label *m_commicTag;
    platform::Label *m_lastestTag;
    platform::ImageView *m_addBookImageView;
    platform::View *m_grayView;
    platform::ImageView *m_selectImageView;
};
