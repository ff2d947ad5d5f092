#pragma once
// A row of equal-width text items inside a hairline border, with hairlines between
// them. With isNeedSelect on, a tapped item stays selected (a choice among modes);
// off, the items are momentary buttons that only report the tap.

#include "platform/View.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>

namespace platform {
class Label;
}

class QKSegmenView;

class QKSegmenItem : public platform::View {
    Q_OBJECT
public:
    QKSegmenItem(const QRectF &frame, qint64 index, const QString &title, const QColor &norColor, const QColor &selColor,
                 bool isSelected, bool isNeedBGColor, QWidget *parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    // Stores the state and repaints.
    void setIsSelected(bool selected);
    QColor norColor() const { return m_norColor; }
    // Stored only: the title takes it at the next repaint.
    void setNorColor(const QColor &color) { m_norColor = color; }
    QColor selColor() const { return m_selColor; }
    // Repaints when the colour changes.
    void setSelColor(const QColor &color);
    platform::Label *titleLabel() const { return m_titleLabel; }
    qint64 index() const { return m_index; }
    QKSegmenView *delegate() const { return m_delegate; }
    void setDelegate(QKSegmenView *delegate) { m_delegate = delegate; }

protected:
    void layoutSubviews() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void repaint();

    bool m_isNeedSelectedBGColor = false;
    bool m_isSelected = false;
    QColor m_norColor;
    QColor m_selColor;
    platform::Label *m_titleLabel;
    qint64 m_index;
    QPointer<QKSegmenView> m_delegate;
};

class QKSegmenViewDelegate {
public:
    virtual ~QKSegmenViewDelegate() = default;
    virtual void segmentViewDidSelected(quint64 index) = 0;
};

class QKSegmenView : public platform::View {
    Q_OBJECT
public:
    static inline const QColor blue{3, 116, 255};
    static constexpr qreal defaultMargin = 15;
    static constexpr qreal titleFontSize = 13;

    QKSegmenView(const QRectF &frame, const QStringList &items, QWidget *parent = nullptr);

    bool isNeedSelect() const { return m_isNeedSelect; }
    void setIsNeedSelect(bool need) { m_isNeedSelect = need; }
    QColor tintColor() const { return m_tintColor; }
    // The items' selected colour; also hands them normalColor for their next repaint.
    void setTintColor(const QColor &color);
    QColor normalColor() const { return m_normalColor; }
    void setNormalColor(const QColor &color) { m_normalColor = color; }
    void setBorderLineColor(const QColor &color);
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont &font) { m_titleFont = font; }
    void setLeftRightMargin(qreal margin) { m_leftRightMargin = margin; }
    qreal itemHeight() const { return m_itemHeight; }
    void setItemHeight(qreal height) { m_itemHeight = height; }
    quint64 selectedIndex() const { return m_selectedIndex; }
    // Stores the index; within range, selects that item alone (none with isNeedSelect off).
    void setSelectedIndex(quint64 index);
    QKSegmenViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QKSegmenViewDelegate *delegate) { m_delegate = delegate; }
    platform::View *bgView() const { return m_bgView; }
    QStringList titles() const { return m_titles; }
    QList<QKSegmenItem *> items() const { return m_items; }
    QList<platform::View *> lines() const { return m_lines; }

    // An item's report of a tap.
    void ItemStateChanged(QKSegmenItem *item, qint64 index, bool isSelected);

protected:
    void layoutSubviews() override;

private:
    bool m_isNeedSelectedBGColor = false;
    bool m_isNeedSelect = false;
    QColor m_tintColor = blue;
    QColor m_normalColor = Qt::white;
    QColor m_borderLineColor = blue;
    QFont m_titleFont;
    qreal m_leftRightMargin = defaultMargin;
    qreal m_itemHeight = 0;
    quint64 m_selectedIndex = 0;
    QKSegmenViewDelegate *m_delegate = nullptr;
    platform::View *m_bgView;
    QStringList m_titles;
    QList<QKSegmenItem *> m_items;
    QList<platform::View *> m_lines;
};
