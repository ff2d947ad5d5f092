#include "author/tablet/EditNovelIntroViewController.h"

#include "author/tablet/MineNovelRules.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

EditNovelIntroViewController::EditNovelIntroViewController(QObject *parent)
    : TabletEditorPopup(parent, QStringLiteral("修改"))
{
}

EditNovelIntroViewController::~EditNovelIntroViewController()
{
    m_delegate = nullptr;
}

void EditNovelIntroViewController::viewDidLoad()
{
    TabletEditorPopup::viewDidLoad();
    m_titleLabel = addTitleLabel();
    m_titleLabel->hide();
    m_contentTextView = addTextArea(14);
    layoutPopup();
}

void EditNovelIntroViewController::layoutPopup()
{
    layoutTitleTextAndButtons(m_titleLabel, m_contentTextView, 58);
}

void EditNovelIntroViewController::keyboardShowOrHide(bool show)
{
    if (m_delegate)
        m_delegate->EditNovelIntroViewControllerDelegateKeyboardShowOrHide(show);
}

void EditNovelIntroViewController::setInitParam(const QString &title, const QString &textViewPlaceholderString,
                                                const QString &textViewContentString)
{
    if (!isViewLoaded())
        view();
    m_titleLabel->setText(title);
    m_titleLabel->show();
    m_contentTextView->setPlaceholder(textViewPlaceholderString);
    if (!textViewContentString.isEmpty())
        m_contentTextView->setText(textViewContentString);
}

void EditNovelIntroViewController::hideKeyWord()
{
    m_contentTextView->resignFirstResponder();
}

void EditNovelIntroViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    const QString text = m_contentTextView->text();
    if (sender->tag() == SureTag) {
        const QString problem = MineNovelRules::introProblem(text);
        if (!problem.isEmpty()) {
            UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(problem), 1);
            return;
        }
    }
    if (m_delegate)
        m_delegate->EditNovelIntroViewControllerDelegateSendMsg(text, sender->tag());
}
