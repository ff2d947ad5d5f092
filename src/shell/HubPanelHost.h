#pragma once
// How a panel or popup the hub makes by name talks to the page it was laid over (the
// opener's "host" argument) when neither can see the other's area: the host implements
// what it answers to, the panel finds it with dynamic_cast, and a host that implements
// none of it is not told. Renaming a call here fails to compile on both sides.

#include <QtGlobal>

class QObject;

// A page that takes away a panel laid over it (the tablet detail page, the reviews tab).
class PanelHost {
public:
    virtual ~PanelHost() = default;
    virtual void closePanel(QObject *panel) = 0;
};

// A page that shows a comment popup over itself: the popup's button (by tag) and its
// keyboard going up or down.
class CommentPopupHost {
public:
    virtual ~CommentPopupHost() = default;
    virtual void formPublished(QObject *form, qint64 buttonTag) = 0;
    virtual void formKeyboardShowOrHide(QObject *form, bool shown) = 0;
};

// A panel laid over a page that the page lays out again when it turns, for the page's
// new interface orientation.
class TurningPanel {
public:
    virtual ~TurningPanel() = default;
    virtual void reLayoutAllViews(int orientation) = 0;
};

// A popup whose host keeps it above the keyboard while one of its inputs is edited.
class EditingForm {
public:
    virtual ~EditingForm() = default;
    virtual bool isEditing() const = 0;
};
