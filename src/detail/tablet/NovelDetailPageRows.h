#pragma once
// The tablet detail page's own rows: the cover with the two vertical reprint notices,
// the introduction with the read, download and directory buttons, and the comment header
// with the short/long switch and the comment button. The page keeps one of each.

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class ZRSegmentView;
class ZRStarRatingView;

class NovelDetailCoverCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 300;
    static constexpr QSizeF kCoverSize{165, 220};

    explicit NovelDetailCoverCell(QWidget *parent = nullptr);

    platform::ImageView *leftCell0CoverImageView() const { return m_cover; }
    platform::Label *leftCopyright0() const { return m_copyright0; }
    platform::Label *leftCopyright1() const { return m_copyright1; }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_cover;
    platform::Label *m_copyright0;
    platform::Label *m_copyright1;
};

class NovelDetailIntroCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // Tags of the buttons, as the page's btnPress reads them.
    enum ButtonTag { DirectoryTag = 1, ReadTag = 2, DownloadTag = 3 };
    // Room the row takes besides the introduction's text.
    static constexpr qreal kChrome = 167;
    static constexpr qreal kIntroLineSpacing = 8;

    explicit NovelDetailIntroCell(QWidget *parent = nullptr);

    platform::Label *rightIntroTitleLabel() const { return m_title; }
    ZRStarRatingView *rightIntroPointStartView() const { return m_stars; }
    platform::Label *rightIntroContentLabel() const { return m_content; }
    platform::Button *rightIntroReadBtn() const { return m_read; }
    platform::Button *rightIntroDownloadBtn() const { return m_download; }
    platform::Button *rightIntroCategoryBtn() const { return m_category; }
    platform::Label *rightIntroCategoryLabel() const { return m_typeLabel; }
    platform::Label *rightIntroStatusLabel() const { return m_statusLabel; }
    platform::Label *rightIntroVipLabel() const { return m_vipLabel; }
    QList<platform::Button *> buttons() const { return {m_category, m_read, m_download}; }

    // A pill label: the text, the background and a border in the same colour.
    static void setPill(platform::Label *label, const QString &text, const QColor &colour);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_title;
    ZRStarRatingView *m_stars;
    platform::Label *m_content;
    platform::Button *m_read;
    platform::Button *m_download;
    platform::Button *m_category;
    platform::Label *m_typeLabel;
    platform::Label *m_statusLabel;
    platform::Label *m_vipLabel;
};

class NovelDetailCommentHeaderCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 44;

    explicit NovelDetailCommentHeaderCell(QWidget *parent = nullptr);

    ZRSegmentView *rightCommentSegment() const { return m_segment; }
    platform::Button *rightCommentBtn() const { return m_commentBtn; }

protected:
    void layoutSubviews() override;

private:
    ZRSegmentView *m_segment;
    platform::Button *m_commentBtn;
    platform::Label *m_iconLabel;
};
