#pragma once
// The tablet detail page's action row: one row of buttons (favourite, like, bounty,
// monthly ticket, score), each an icon, a name and a count; three (favourite, like,
// score) for a novel without an author id. A tap reports the action's number in the
// five-action order, so the score is always 4.
//
// Counts are read as 64-bit values from the record's dictionary.

#include "platform/CollectionView.h"
#include "platform/TableViewCell.h"

namespace platform {
class Button;
class Label;
} // namespace platform
class BookLibNovelDetail;
class NovelDetailLeftCell1CollectionViewCell;

class NovelDetailLeftCell1TableViewCellDelegate {
public:
    virtual ~NovelDetailLeftCell1TableViewCellDelegate() = default;
    virtual void novelDetailLeftCell1TableViewCellSelect(NovelDetailLeftCell1CollectionViewCell *cell, qint64 cellIndex) = 0;
};

class NovelDetailLeftCell1CollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailLeftCell1CollectionViewCellIndentifier");

    explicit NovelDetailLeftCell1CollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    platform::Button *iconButton() const { return m_iconButton; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *countLabel() const { return m_countLabel; }
    platform::Label *addOneLabel() const { return m_addOneLabel; }
    platform::View *splitLineView() const { return m_splitLineView; }
    qint64 userFavCount() const { return m_userFavCount; }

    // A negative count shows no number.
    void setContent(const QString &name, qint64 count, const QString &imageString);
    // The "+1" rising over the count, once: a count already raised stays.
    void displayRowLabel();
    void ReSetAddOneLabelFrame();

protected:
    void layoutSubviews() override;

private:
    platform::Button *m_iconButton;
    platform::Label *m_nameLabel;
    platform::Label *m_countLabel;
    platform::Label *m_addOneLabel;
    platform::View *m_splitLineView;
    qint64 m_userFavCount = 0;
};

class NovelDetailLeftCell1TableViewCell : public platform::TableViewCell,
                                          public platform::CollectionViewDataSource,
                                          public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailLeftCell1TableViewCellIndentifier");
    // Indexes in the five-action order.
    enum Action : qint64 { Favourite = 0, Like = 1, Bounty = 2, Ticket = 3, Score = 4 };
    static constexpr qreal kHeight = 100;

    explicit NovelDetailLeftCell1TableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    platform::CollectionView *collectionView() const { return m_collectionView; }
    NovelDetailLeftCell1TableViewCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(NovelDetailLeftCell1TableViewCellDelegate *delegate) { m_delegate = delegate; }
    // Not owned; the page keeps the record.
    void setNovelDetail(const BookLibNovelDetail *detail) { m_novelDetail = detail; }

    // The actions shown, in order, for an author id.
    static QList<qint64> actionsFor(qint64 authorId);
    // The button of an action, when shown.
    NovelDetailLeftCell1CollectionViewCell *buttonFor(qint64 action) const;

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    QList<qint64> actions() const;

    platform::CollectionView *m_collectionView;
    NovelDetailLeftCell1TableViewCellDelegate *m_delegate = nullptr;
    const BookLibNovelDetail *m_novelDetail = nullptr;
};
