#pragma once
// The album page's own content row: the link to the album's text version. The other rows
// are the detail pages' shared cells.

#include "platform/TableViewCell.h"

namespace platform {
class Label;
} // namespace platform

class MediaDetailToTextTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailToTextTableViewCell(QWidget *parent = nullptr);
    void configCellData(const QString &ignored, const QString &title, const QString &updateDate, const QString &charterInfo);
    platform::Label *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_iconLabel;
    platform::Label *m_titleLabel;
    platform::Label *m_updateDateLabel;
    platform::Label *m_chaptersInfoLabel;
};
