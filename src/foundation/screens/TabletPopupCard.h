#pragma once
// The tablet's popup card, the base of every dark popup laid over a tablet page: a dark
// card with rounded corners (the base screen's bar and content view hidden), at a fixed
// size or at the frame its host gives it, with buttons told apart by their tags and
// pressed through btnPress. A popup with inputs calls handKeyboardOn(): a tap on the
// card then puts the keyboard away (hideKeyWord) and the keyboard's coming and going
// reaches keyboardShowOrHide while the popup lives.

#include "foundation/screens/ZRBaseViewController.h"
#include "foundation/values/Palette.h"

#include <QColor>
#include <QSizeF>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class TabletPopupCard : public ZRBaseViewController {
    Q_OBJECT
public:
    static inline const QColor kCardColor = Palette::popupCard;
    static inline const QColor kPlaceholderColor{190, 190, 190};

    ~TabletPopupCard() override;

    // The buttons' action: by the sender's tag.
    virtual void btnPress(platform::Button *sender) = 0;
    // Ends editing of the popup's inputs.
    virtual void hideKeyWord() {}

protected:
    // An empty size leaves the frame to the host.
    explicit TabletPopupCard(QObject *parent, QSizeF size = QSizeF());
    void loadView() override;
    void viewDidLoad() override;
    // YES when the keyboard will show, NO when it will hide; only after handKeyboardOn().
    virtual void keyboardShowOrHide(bool show) { Q_UNUSED(show) }

    void handKeyboardOn();
    // An input of the popup: taking the focus while the keyboard is already up (left up by
    // another popup's field) counts as the keyboard showing for this popup.
    void watchInput(QWidget *input);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The title: white, in the card's title font, added over what is there.
    platform::Label *addTitleLabel();
    // A button of that tag on the card with `shownTitle` (already in the interface
    // language) in white in every state, in `colour` with corners of 5.
    platform::Button *addButton(const QString &shownTitle, int tag, const QColor &colour);
    // Two buttons side by side along one row, `margin` in from the card's edges.
    void layoutButtonPair(platform::Button *left, platform::Button *right, qreal top, qreal height, qreal margin, qreal gap);
    // A white box with a corner radius of 5 for an input view; a text field's is the
    // rounded-rect one.
    static void styleInput(platform::View *input);

private:
    QSizeF m_size;
};
