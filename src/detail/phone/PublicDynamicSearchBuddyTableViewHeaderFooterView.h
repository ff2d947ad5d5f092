/*
 * Declares a reusable header whose look is chosen by a number at run time, so one class serves
 * several lists. Callers configure it through configCellData, and the label getters expose views
 * that it goes on styling itself.
 */
#pragma once
// A list's section header: an icon badge styled by type and a title. Type 2 heads the
// fans ranking.

#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

class PublicDynamicSearchBuddyTableViewHeaderFooterView : public platform::TableViewHeaderFooterView {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("PublicDynamicSearchBuddyTableViewHeaderFooterViewIndentifier");

    explicit PublicDynamicSearchBuddyTableViewHeaderFooterView(const QString &reuseIdentifier = reuseId,
                                                               QWidget *parent = nullptr);

    void configCellData(qint64 type, const QString &titleText);
    platform::Label *searchIconLabel() const { return m_searchIconLabel; }
    platform::Label *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_searchIconLabel;
    platform::Label *m_titleLabel;
    platform::View *m_line;
    platform::View *m_strip;
    // Layout uses this size until configCellData meets a type it knows; it matches the icon of
    // types 2 and 3.
    QSizeF m_iconSize{20, 20};
};
