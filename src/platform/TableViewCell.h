#pragma once
// The reusable pieces of a table: a row's cell (a content view with a text label, a
// grey look while selected, a hairline separator at its foot) and the view of a
// section header or footer. Both carry the identifier they are reused under.

#include "platform/View.h"

namespace platform {

class Label;

class TableViewCell : public View {
    Q_OBJECT
public:
    explicit TableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Where subclasses put what the row shows; fills the cell.
    View *contentView() const { return m_contentView; }
    // A label over the content view, inset by the layout margins.
    Label *textLabel() const { return m_textLabel; }

    // Space between the content view's edges and the text label; 15 at the sides.
    QMarginsF layoutMargins() const { return m_margins; }
    void setLayoutMargins(const QMarginsF &margins);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);

    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);

    // The height the content needs at `width`: the text label's text in its font and
    // line count, plus the vertical margins and 11 points above and below.
    virtual qreal fittingHeight(qreal width) const;

    // Before a spare cell is handed out again.
    virtual void prepareForReuse();

protected:
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSeparator();

    QString m_reuseIdentifier;
    View *m_contentView;
    Label *m_textLabel;
    View *m_separator; // over the content view
    QMarginsF m_margins{15, 0, 15, 0};
    bool m_selected = false;
    QColor m_separatorColor{200, 199, 204};
};

class TableViewHeaderFooterView : public View {
    Q_OBJECT
public:
    explicit TableViewHeaderFooterView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    View *contentView() const { return m_contentView; }
    virtual void prepareForReuse() {}

private:
    QString m_reuseIdentifier;
    View *m_contentView;
};

} // namespace platform
