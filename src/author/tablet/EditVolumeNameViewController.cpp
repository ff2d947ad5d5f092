#include "author/tablet/EditVolumeNameViewController.h"

#include "author/tablet/TabletEditorChecks.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QLineEdit>
#include <QPalette>
#include <QPointer>

EditVolumeNameViewController::EditVolumeNameViewController(QObject *parent) : TabletEditorPopup(parent)
{
}

EditVolumeNameViewController::~EditVolumeNameViewController()
{
    m_delegate = nullptr;
    m_saveDisposable.dispose();
}

void EditVolumeNameViewController::viewDidLoad()
{
    TabletEditorPopup::viewDidLoad();
    m_titleLabel = addTitleLabel();
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_contentTextView = new platform::TextField(QRectF(), view());
    m_contentTextView->setFont(AppFont::hyQiHei(15));
    m_contentTextView->setTextColor(Palette::textDark);
    styleInput(m_contentTextView);
    QPalette palette = m_contentTextView->lineEdit()->palette();
    palette.setColor(QPalette::PlaceholderText, kPlaceholderColor);
    m_contentTextView->lineEdit()->setPalette(palette);
    watchInput(m_contentTextView->lineEdit());
    layoutPopup();
}

void EditVolumeNameViewController::layoutPopup()
{
    FrameColumn column(view()->width(), 16, kMargin, 16);
    m_titleLabel->setFrame(column.next(26));
    m_contentTextView->setFrame(column.next(44));
    layoutButtons(view()->height() - kButtonHeight - 20);
}

void EditVolumeNameViewController::setInitParam(const QString &title, const QString &textViewPlaceholderString,
                                                const QString &textViewContentString)
{
    view();
    m_titleLabel->setText(localText(title));
    m_contentTextView->setPlaceholder(localText(textViewPlaceholderString));
    // The name as stored: a converted one would be saved converted.
    if (!textViewContentString.isEmpty())
        m_contentTextView->setText(textViewContentString);
}

void EditVolumeNameViewController::hideKeyWord()
{
    m_contentTextView->resignFirstResponder();
}

void EditVolumeNameViewController::keyboardShowOrHide(bool show)
{
    if (m_delegate)
        m_delegate->EditVolumeNameViewControllerDelegateKeyboardShowOrHide(show);
}

void EditVolumeNameViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() != SureTag) {
        if (m_delegate)
            m_delegate->EditVolumeNameViewControllerDelegateBtnPress(m_contentTextView->text(), sender->tag(), m_section,
                                                                     m_volumeId);
        return;
    }
    if (const auto refusal = TabletEditorChecks::volumeNameRefusal(m_contentTextView->text())) {
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(*refusal), 1);
        return;
    }
    saveValumeName(true);
}

void EditVolumeNameViewController::saveValumeName(bool)
{
    showHUD();
    const QString name = TabletEditorChecks::trimmed(m_contentTextView->text());
    const bool creation = m_volumeId <= 0;
    BookLibService &service = BookLibService::sharedInstance();
    m_saveDisposable.dispose();
    QPointer<EditVolumeNameViewController> self(this);
    m_saveDisposable =
        (creation ? service.postVolumeDetailToServer(m_novelId, name) : service.putVolumeDetailToServer(m_volumeId, name))
            .subscribe(
                [self, creation](const ApiResponse &response) {
                    if (!self)
                        return;
                    self->hideHUD();
                    if (self->checkServerResultDataWithTips(response.verdict(), true))
                        self->saved(response, creation);
                },
                [self, creation](const platform::reactive::Error &error) {
                    if (!self)
                        return;
                    const auto answer = NSErrorApiResponse::apiResponse(error);
                    if (self->checkServerResultDataWithTips(answer ? answer->verdict() : AnswerVerdict(), true)) {
                        self->hideHUD();
                        self->saved(*answer, creation);
                    }
                });
}

void EditVolumeNameViewController::saved(const ApiResponse &answer, bool creation)
{
    // Without the new id the volume stays at 0, which the tab does not keep.
    if (creation)
        m_volumeId = static_cast<qint32>(ApiEnvelope::dataMap(answer).value(QStringLiteral("volumeId")).toLongLong());
    if (m_delegate)
        m_delegate->EditVolumeNameViewControllerDelegateBtnPress(TabletEditorChecks::trimmed(m_contentTextView->text()),
                                                                 SureTag, m_section, m_volumeId);
}
