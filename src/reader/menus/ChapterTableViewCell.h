/*
 * Declares two list views that hold a copy of the record they stand for beside the widgets that
 * show it. Storing an Article or Chapter draws nothing: the owner fills the labels through the
 * accessors, and the stored copy lets it tell later which record a row or header belongs to. A tap
 * on a header goes out through a delegate, while the row declares no tap callback of its own.
 */
#pragma once
// The chapter row of the directory and of the download pages' chapter lists (title,
// status text at the row's end, download check button), and the volume header above a
// volume's rows. As made, both show the check button; the directory hides it.

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Chapter.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class ChapterTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // The table must register the class under the same identifier it dequeues with;
    // DirViewController uses this one for both.
    static inline const QString kReuseIdentifier = QStringLiteral("ChapterTableViewCell");
    static constexpr qreal kHeight = 40;

    explicit ChapterTableViewCell(const QString &identifier = kReuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *statusLabel() const { return m_statusLabel; }
    platform::Button *selectBtn() const { return m_selectBtn; }
    const Article &article() const { return m_article; }
    void setArticle(const Article &article) { m_article = article; }

    void enableSelect(bool enable);
    void setDownloadSelected(bool selected);
    bool downloadSelected() const;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel = nullptr;
    platform::Label *m_statusLabel = nullptr;
    platform::Button *m_selectBtn = nullptr;
    // Left edge of the title. The 40 holds only until the first enableSelect() call, which sets
    // kTextLeft or 20.
    qreal m_headerConstraint = 40;
    Article m_article;
};

class VolumeHeaderView;

// Receives header taps. The header passes itself, so one delegate can serve many headers and read
// chapter() to tell them apart.
class VolumeHeaderViewDelegate {
public:
    virtual ~VolumeHeaderViewDelegate() = default;
    virtual void tapVolumeHeaderView(VolumeHeaderView *header) = 0;
};

class VolumeHeaderView : public platform::TableViewHeaderFooterView {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("VolumeHeaderView");

    explicit VolumeHeaderView(const QString &identifier = kReuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *selectBtn() const { return m_selectBtn; }
    const Chapter &chapter() const { return m_chapter; }
    void setChapter(const Chapter &chapter) { m_chapter = chapter; }
    void setDelegate(VolumeHeaderViewDelegate *delegate) { m_delegate = delegate; }

    void enableSelect(bool enable);
    void setDownloadSelected(bool selected);
    bool downloadSelected() const;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_selectBtn = nullptr;
    qreal m_headerConstraint = 40;
    Chapter m_chapter;
    // Not owned and not cleared on reuse, so the delegate must outlive the header or be reset to
    // null.
    VolumeHeaderViewDelegate *m_delegate = nullptr;
};
