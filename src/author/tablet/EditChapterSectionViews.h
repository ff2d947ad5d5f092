#pragma once
// The header and the footer of one volume in the tablet's volumes-and-chapters tab: the
// header shows the volume's name and a tap on it asks to rename the volume; the footer
// offers "本卷添加新章节" and a tap on it asks for a new chapter. Each tells its delegate
// (not owned, cleared at its end) the section it stands for.

#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

class EditChapterSectionHeadTableViewCellDelegate {
public:
    virtual ~EditChapterSectionHeadTableViewCellDelegate() = default;
    virtual void EditChapterSectionHeadTableViewCellDidSelect(int section) = 0;
};

class EditChapterSectionFooterViewDelegate {
public:
    virtual ~EditChapterSectionFooterViewDelegate() = default;
    virtual void EditChapterSectionFooterViewAddChapter(int section) = 0;
};

// What a volume's header and footer share: the section and the volume they stand for,
// their background, and a tap on them, handed to tapped().
class EditChapterSectionView : public platform::TableViewHeaderFooterView {
    Q_OBJECT
public:
    int section() const { return m_section; }
    void setSection(int section) { m_section = section; }
    qint32 volumeId() const { return m_volumeId; }
    void setVolumeId(qint32 volumeId) { m_volumeId = volumeId; }

protected:
    EditChapterSectionView(const QString &reuseIdentifier, QWidget *parent, const QColor &background);
    virtual void tapped() = 0;

private:
    qint32 m_volumeId = 0;
    int m_section = 0;
};

class EditChapterSectionHeadTableViewCell : public EditChapterSectionView {
    Q_OBJECT
public:
    explicit EditChapterSectionHeadTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~EditChapterSectionHeadTableViewCell() override;

    platform::Label *nameLabel() const { return m_nameLabel; }
    void setDelegate(EditChapterSectionHeadTableViewCellDelegate *delegate) { m_delegate = delegate; }

protected:
    void layoutSubviews() override;
    void tapped() override;

private:
    platform::Label *m_nameLabel;
    EditChapterSectionHeadTableViewCellDelegate *m_delegate = nullptr;
};

class EditChapterSectionFooterView : public EditChapterSectionView {
    Q_OBJECT
public:
    explicit EditChapterSectionFooterView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~EditChapterSectionFooterView() override;

    void setDelegate(EditChapterSectionFooterViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void layoutSubviews() override;
    void tapped() override;

private:
    platform::Label *m_addChapterLabel;
    EditChapterSectionFooterViewDelegate *m_delegate = nullptr;
};

// A chapter's row: its title and a disclosure mark at the right.
class EditChapterRowCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit EditChapterRowCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_accessory;
};
