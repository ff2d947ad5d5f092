#pragma once
// Alerts and action sheets: a dimmed cover over the key window with a box of texts and
// buttons, which stays until a button is tapped. The button indexes are the platform's:
// in an alert the cancel button is 0 and the others follow; in an action sheet the
// destructive button comes first, then the others, and the cancel button is last. The
// handler hears the tapped index as the sheet goes away.
//
// On the tablet an action sheet is a small popover pointing at the control the finger
// opened it from, with no cancel button of its own: a tap beside it is the cancel.
//
// An alert whose window goes away (closed, or gone without a close) is cancelled by the
// system: it goes too and its handler hears the cancel button's index (-1 without one),
// as if the cancel button had been tapped. One shown when there is no window to cover is
// cancelled so, on the next turn of the main loop. Either way it is freed.

#include "platform/CoverView.h"

#include <QStringList>

#include <functional>

namespace platform {

class Button;
class Label;

class AlertView : public CoverView {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };
    using Handler = std::function<void(AlertView *alert, int buttonIndex)>;

    // Empty titles leave their button out.
    static AlertView *alert(const QString &title, const QString &message, const QString &cancelButtonTitle,
                            const QStringList &otherButtonTitles);
    static AlertView *actionSheet(const QString &title, const QString &cancelButtonTitle,
                                  const QString &destructiveButtonTitle, const QStringList &otherButtonTitles);

    Style style() const { return m_style; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    Button *buttonAtIndex(int index) const { return m_buttons.value(index); }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Covers the key window; cancelled (above) when there is none.
    void show();
    // Goes away and tells the handler, as a tap on that button does.
    void dismissWithClickedButtonIndex(int index);

    // The alerts and sheets on screen, oldest first.
    static QList<AlertView *> visibleAlerts();

    // Shown as the tablet's popover (decided when shown).
    bool isPopover() const { return m_popover; }
    // What the popover points at, in the window; empty for the middle of the window.
    QRectF popoverAnchor() const { return m_anchor; }

protected:
    void layoutSubviews() override;

private:
    AlertView(Style style, const QString &title, const QString &message);
    void addButton(const QString &title, bool bold, const QColor &color);
    void layOutPopover(qreal width, qreal height);

    Style m_style;
    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    QList<Button *> m_buttons;
    QList<View *> m_hairlines;
    int m_cancelIndex = -1;
    Label *m_titleLabel = nullptr;
    Label *m_messageLabel = nullptr;
    Handler m_handler;
    bool m_dismissed = false;
    bool m_popover = false;
    QRectF m_anchor;
    View *m_arrow = nullptr;
};

} // namespace platform
