#pragma once
// One pocket in a favourite chooser: it keeps the pocket and shows its name.

#include "BookShelf/ShelfRecords.h"
#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

class NovelDetailActionPocketTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("pocket_reuse_cell");

    static NovelDetailActionPocketTableViewCell *instance();
    explicit NovelDetailActionPocketTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    const Pocket &pocket() const { return m_pocket; }
    // Keeps the pocket and shows its name, localised.
    void setPocket(const Pocket &pocket);
    platform::Label *pocketNameLabel() const { return m_pocketNameLabel; }

protected:
    void layoutSubviews() override;

private:
    Pocket m_pocket;
    platform::Label *m_pocketNameLabel;
    platform::View *m_lineView;
};
