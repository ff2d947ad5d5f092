#pragma once
// The tablet's editor popups (a chapter, a volume's name, a novel's introduction, a
// message): the tablet's popup card with white input boxes, a confirm button (tag 1) and
// a cancel button (tag 2) along the bottom edge, a tap on the card that puts the keyboard
// away, and the keyboard's coming and going handed to the subclass while the popup lives.

#include "foundation/screens/TabletPopupCard.h"
#include "foundation/screens/TabletPopupMetrics.h"

namespace platform {
class TextView;
} // namespace platform

class TabletEditorPopup : public TabletPopupCard {
    Q_OBJECT
public:
    enum ButtonTag { SureTag = 1, CancelTag = 2 };

    // `sureTitle` is the confirm button's title before its conversion to the interface
    // language.
    explicit TabletEditorPopup(QObject *parent = nullptr, const QString &sureTitle = QStringLiteral("确定"));
    ~TabletEditorPopup() override;

    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Places the subclass's views for the card's size.
    virtual void layoutPopup() = 0;
    // The two buttons along the bottom edge, from `top` down.
    void layoutButtons(qreal top);
    // A white text area in dark text with a grey placeholder, added over what is there.
    platform::TextView *addTextArea(int pointSize);
    // The title across the top, `text` from `textTop` down to 16 points above the
    // buttons, and the buttons 18 points above the bottom edge.
    void layoutTitleTextAndButtons(platform::View *title, platform::View *text, qreal textTop);

    static constexpr qreal kMargin = TabletPopupMetrics::kMargin;
    static constexpr qreal kButtonHeight = TabletPopupMetrics::kEditorButtonHeight;

private:
    QString m_sureTitle;
    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
};
