#pragma once
// A section's title row, optionally with a link to how fan points are earned and a
// "more" link.

#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

class NovelDetailTitleTableViewCellDelegate {
public:
    virtual ~NovelDetailTitleTableViewCellDelegate() = default;
    // 1 the how-to link, 2 the more link.
    virtual void novelDetailTitleTableViewCellButtonPress(qint64 type) = 0;
};

class NovelDetailTitleTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("MediaDetailCommonCellIdentfier");

    explicit NovelDetailTitleTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    // A link text that is null or blank leaves its link hidden.
    void configTitle(const QString &title, const QString &howToGetFans, const QString &moreFans);
    void setDelegate(NovelDetailTitleTableViewCellDelegate *delegate) { m_delegate = delegate; }
    void prepareForReuse() override;

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *howToGetLabel() const { return m_howToGetLabel; }
    platform::Label *moreFansLabel() const { return m_moreFansLabel; }
    platform::View *spliteLineImageView() const { return m_spliteLine; }

protected:
    void layoutSubviews() override;

private:
    void press(qint64 type);

    platform::Label *m_titleLabel;
    platform::Label *m_howToGetLabel;
    platform::Label *m_moreFansLabel;
    platform::View *m_spliteLine;
    platform::View *m_bottomLine;
    NovelDetailTitleTableViewCellDelegate *m_delegate = nullptr;
};
