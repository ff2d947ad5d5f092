#pragma once
// The bar of four tabs along the bottom of every tab root: shelf, store front,
// comments and mine (indices 0..3, button tags 1..4). A tap on a tab that is not shown
// marks it and tells the delegate; the delegate swaps the tab root. The pictures come
// through the interface language's "Image" table and are loaded again when the
// language changes.

#include "platform/View.h"

#include <array>

namespace platform {
class Button;
}
class TabView;

class TabViewDelegate {
public:
    virtual ~TabViewDelegate() = default;
    virtual void tabViewSelected(TabView *tabView, qint64 selected) = 0;
};

class TabView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 44;
    static constexpr qreal kTabletButtonsWidth = 400;
    static constexpr qint64 kNone = 4;
    // The selected tab's background.
    static QColor selectedColor() { return QColor(36, 36, 36, qRound(0.85 * 255)); }

    explicit TabView(const QRectF &frame, QWidget *parent = nullptr);
    ~TabView() override;

    qint64 selected() const { return m_selected; }
    // Marks tab 0..3; any other index marks none.
    void setSelect(qint64 index);
    // A finished tap on the button with `tag`.
    void tap(int tag);
    void setBtnImages();

    void setTabViewDelegate(TabViewDelegate *delegate) { m_delegate = delegate; }

    platform::View *buttonsView() const { return m_buttonsView; }
    // The button of tab 0..3.
    platform::Button *button(int index) const { return m_buttons.at(index); }

    // The pictures of tab 0..3: normal, then highlighted and selected, before the
    // language's table renames them.
    static QString normalImageName(int index);
    static QString selectedImageName(int index);

protected:
    void layoutSubviews() override;

private:
    void resetBtnHighlighted();
    void relayoutAllViews();

    platform::View *m_bg = nullptr;
    platform::View *m_buttonsView = nullptr;
    std::array<platform::Button *, 4> m_buttons{};
    qreal m_buttonViewWidth = 0;
    qint64 m_selected = kNone;
    TabViewDelegate *m_delegate = nullptr;
};
