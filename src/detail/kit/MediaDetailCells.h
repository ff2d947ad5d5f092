#pragma once
// The cells the detail pages share (the album page takes them too): the introduction,
// the author with the author's works, the recommendation strip, the comment total and
// the no-comment tip. Each is one kept instance on its page, filled and measured there.

#include "platform/TableViewCell.h"

#include <QVariantList>
#include <QVariantMap>

class NovelDetailInfoNovelTableViewCell;
class NovelDetailRecommandView;
class PageDotsView;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace platform

class MediaDetailIntroduceTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailIntroduceTableViewCell(QWidget *parent = nullptr);
    void configCellData(const QString &intro);
    platform::View *lineImageView() const { return m_lineImageView; }
    platform::Label *introLabel() const { return m_introLabel; }
    qreal fittingHeight(qreal width) const override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_introLabel;
    platform::View *m_lineImageView;
};

class MediaDetailAuthorInfoTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailAuthorInfoTableViewCell(QWidget *parent = nullptr);
    // The level icon is not shown when null.
    void configCellData(const QString &avatar, const QString &levelIconName, const QString &authorName,
                        const QString &authorIntro);
    platform::Label *authorNameLabel() const { return m_nameLabel; }
    platform::Label *authorIntroTextLabel() const { return m_introLabel; }
    qreal fittingHeight(qreal width) const override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_avatarImageView;
    platform::Label *m_nameLabel;
    platform::Label *m_introLabel;
};

class MediaDetailAuthorNovelsTableViewCellDelegate {
public:
    virtual ~MediaDetailAuthorNovelsTableViewCellDelegate() = default;
    virtual void mediaDetailAuthorNovelsTableViewCellItemSelect(const QVariantMap &item) = 0;
};

class MediaDetailAuthorNovelsTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailAuthorNovelsTableViewCell(QWidget *parent = nullptr);
    // Type 1 albums, 2 novels, 3 comics; a null list changes nothing.
    void configCellData(const QVariantList &works, qint64 type);
    void setCopyRightInfoHide(bool hide);
    void setDelegate(MediaDetailAuthorNovelsTableViewCellDelegate *delegate) { m_delegate = delegate; }
    // 170, or 20 per work and 39 when that is more.
    qreal getHeight() const;
    // The work lines, one row per work, and the label of each.
    QList<NovelDetailInfoNovelTableViewCell *> workLines() const { return m_workLines; }
    QList<platform::Label *> workLabels() const { return m_workLabels; }
    platform::Label *novelTitleLabel() const { return m_titleLabel; }
    // The copyright notice: two lines in one block.
    platform::View *copyrightTextView() const { return m_copyrightTextView; }
    platform::Label *copyrightLabel1() const { return m_copyrightLabel1; }
    platform::Label *copyrightLabel2() const { return m_copyrightLabel2; }

protected:
    void layoutSubviews() override;

private:
    QVariantList m_works;
    qint64 m_type = 2;
    QList<NovelDetailInfoNovelTableViewCell *> m_workLines;
    QList<platform::Label *> m_workLabels;
    platform::Label *m_titleLabel;
    platform::View *m_copyrightTextView;
    platform::Label *m_copyrightLabel1;
    platform::Label *m_copyrightLabel2;
    MediaDetailAuthorNovelsTableViewCellDelegate *m_delegate = nullptr;
};

class MediaDetailRecommendTableViewCellDelegate {
public:
    virtual ~MediaDetailRecommendTableViewCellDelegate() = default;
    virtual void mediaDetailRecommendTableViewCellItemTap(const QVariantMap &item) = 0;
};

// The recommendations as a horizontally paged strip, three tiles to a page and at most
// three pages, with the page control under it. Its measures come from the screen width
// W: a page is W - 20 wide, a tile (W - 60) / 3 wide and 150/92 of that high, the cell
// 30 points higher than a tile. The strip is filled once; a refreshed page keeps it.
class MediaDetailRecommendTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kMaxItems = 9;
    static constexpr int kPerPage = 3;

    explicit MediaDetailRecommendTableViewCell(QWidget *parent = nullptr);
    // Taken only while the cell has no list yet and the given one is not empty.
    void configRecommendList(const QVariantList &items, qint64 type);
    void setDelegate(MediaDetailRecommendTableViewCellDelegate *delegate) { m_delegate = delegate; }
    platform::View *lineImageView() const { return m_lineImageView; }
    // The cell height the pages give the row.
    qreal height() const { return m_height; }
    QVariantList recommendList() const { return m_items; }
    // The tiles shown, in order.
    QList<NovelDetailRecommandView *> tiles() const { return m_tiles; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    PageDotsView *pageControl() const { return m_pageControl; }

    // The measures on a screen `screenWidth` wide.
    static qreal pageWidth(qreal screenWidth);
    static qreal tileWidth(qreal screenWidth);
    static qreal tileHeight(qreal screenWidth);
    static qreal cellHeight(qreal screenWidth);
    // Item `index` (from 0) in the strip's content: three to a page, 20 apart.
    static QRectF tileFrame(int index, qreal screenWidth);
    // The pages `items` tiles fill.
    static qint64 pageCount(qint64 items);

protected:
    void layoutSubviews() override;

private:
    void tapCell(int index);

    qreal m_screenWidth;
    qreal m_height;
    QVariantList m_items;
    QList<NovelDetailRecommandView *> m_tiles;
    platform::ScrollView *m_scrollView;
    PageDotsView *m_pageControl;
    platform::View *m_lineImageView;
    MediaDetailRecommendTableViewCellDelegate *m_delegate = nullptr;
};

class MediaDetailCmtBottomTableViewCellDelegate {
public:
    virtual ~MediaDetailCmtBottomTableViewCellDelegate() = default;
    virtual void mediaDetailCmtBottomTableViewCellAllCmtBtnPress() = 0;
};

class MediaDetailCmtBottomTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailCmtBottomTableViewCell(QWidget *parent = nullptr);
    void configCellData(qint64 total);
    void setDelegate(MediaDetailCmtBottomTableViewCellDelegate *delegate) { m_delegate = delegate; }
    platform::Button *allButton() const { return m_button; }

protected:
    void layoutSubviews() override;

private:
    platform::Button *m_button;
    MediaDetailCmtBottomTableViewCellDelegate *m_delegate = nullptr;
};

class MediaDetailNoCmtTipTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailNoCmtTipTableViewCell(QWidget *parent = nullptr);
    // 1 asks for a review, anything else for a short comment.
    void configTipDesc(qint64 type);
    platform::Label *tipLabel() const { return m_tipLabel; }
    platform::Label *descLabel() const { return m_descLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_tipLabel;
    platform::Label *m_descLabel;
};
