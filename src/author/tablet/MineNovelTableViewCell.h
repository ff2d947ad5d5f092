#pragma once
// A row of the tablet's list of the author's novels: the cover, the name and the update
// date, with a disclosure mark.

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class MineNovelTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MineNovelViewCellIndentifier");

    explicit MineNovelTableViewCell(const QString &identifier = QString());

    void configCellData(const QString &coverUrl, const QString &novelName, const QString &lastUpdate);
    void prepareForReuse() override;

    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *nameLable() const { return m_nameLable; }
    platform::Label *contentLabel() const { return m_contentLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_coverImageView;
    platform::Label *m_nameLable;
    platform::Label *m_contentLabel;
};
