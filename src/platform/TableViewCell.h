#pragma once
// The reusable pieces of a table: a row's cell (a content view with a text label, a
// grey look while selected when its selection style asks for one, a hairline separator
// at its foot and, opening a grouped table's section, one at its top) and the view of a
// section header or footer. Both carry the identifier they are reused under.

#include "platform/View.h"

#include <optional>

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

    // How a selected row looks: Default greys its content; None keeps its look (a row
    // that marks itself, or one a tap only acts on). Selected or not, the state is kept.
    enum class SelectionStyle { None, Default };
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);

    bool isSelected() const { return m_selected; }
    // Whether a selected row shows it: the grey of the default style, or a look of the
    // row's own. The table hides the lines at a row that shows its selection.
    virtual bool showsSelection() const { return m_selectionStyle != SelectionStyle::None; }
    // Deselected with `animated`, the grey fades out rather than going at once.
    virtual void setSelected(bool selected, bool animated = false);

    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    // How far in from the cell's left and right sides the separator runs (top and bottom
    // unused): the one set here, else the table's, else the left layout margin.
    QMarginsF separatorInset() const;
    void setSeparatorInset(const QMarginsF &inset);
    // The separator's view, at the cell's foot over its content; hidden when the table
    // draws no separators. Ending a grouped table's section it runs the whole width.
    View *separatorView() const { return m_separator; }
    // The whole-width hairline at the cell's top over its content, the top edge of a
    // grouped table's section on its first row; hidden on every other row.
    View *topSeparatorView() const { return m_topSeparator; }

    // The height the content needs at `width`: the text label's text in its font and
    // line count, plus the vertical margins and 11 points above and below.
    virtual qreal fittingHeight(qreal width) const;

    // Before a spare cell is handed out again.
    virtual void prepareForReuse();

protected:
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TableView;
    // Which of its lines the table holding the cell draws at its row.
    struct TableLines {
        bool foot = false;
        bool footAcross = false; // the foot line over the whole width, not from the inset
        bool top = false;
    };
    void takeTableSeparator(const QColor &color, const std::optional<QMarginsF> &inset, TableLines lines);
    void placeSeparator();
    void showSelection(qreal grey);

    QString m_reuseIdentifier;
    View *m_contentView;
    Label *m_textLabel;
    View *m_separator;    // over the content view
    View *m_topSeparator; // over the content view
    bool m_footAcross = false;
    QMarginsF m_margins{15, 0, 15, 0};
    bool m_selected = false;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    quint64 m_fade = 0;                        // the deselection fading out; a later change stops it
    std::optional<QBrush> m_contentBackground; // the content view's own, while grey covers it
    QColor m_separatorColor{200, 199, 204};
    std::optional<QMarginsF> m_tableSeparatorInset;
    std::optional<QMarginsF> m_ownSeparatorInset;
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
