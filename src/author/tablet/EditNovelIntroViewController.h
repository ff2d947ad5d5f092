#pragma once
// The tablet popup in which the author rewrites a novel's introduction: a title, a text
// area with a placeholder, "修改" and "取消". "修改" refuses an introduction that is empty
// or longer than 200 characters once trimmed (the popup stays with the text as typed);
// otherwise the delegate gets the text as typed and the tag. The popup reports the
// keyboard coming and going so its host can lift it.

#include "foundation/screens/TabletEditorPopup.h"
#include "foundation/screens/TabletPopupMetrics.h"

namespace platform {
class Button;
class Label;
class TextView;
} // namespace platform

class EditNovelIntroViewControllerDelegate {
public:
    virtual ~EditNovelIntroViewControllerDelegate() = default;
    // The text area's text, untrimmed, and the pressed button's tag (1 saved, 2 cancelled).
    virtual void EditNovelIntroViewControllerDelegateSendMsg(const QString &msg, int buttonTag) = 0;
    virtual void EditNovelIntroViewControllerDelegateKeyboardShowOrHide(bool show) = 0;
};

class EditNovelIntroViewController : public TabletEditorPopup {
    Q_OBJECT
public:
    static constexpr QSizeF kPopupSize{TabletPopupMetrics::kWideWidth, 330};

    explicit EditNovelIntroViewController(QObject *parent = nullptr);
    ~EditNovelIntroViewController() override;

    void setDelegate(EditNovelIntroViewControllerDelegate *delegate) { m_delegate = delegate; }
    // The title, the placeholder and the text to edit, all shown as given.
    void setInitParam(const QString &title, const QString &textViewPlaceholderString, const QString &textViewContentString);
    void btnPress(platform::Button *sender) override;
    void hideKeyWord() override;

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::TextView *contentTextView() const { return m_contentTextView; }

protected:
    void viewDidLoad() override;
    void keyboardShowOrHide(bool show) override;
    void layoutPopup() override;

private:
    EditNovelIntroViewControllerDelegate *m_delegate = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::TextView *m_contentTextView = nullptr;
};
