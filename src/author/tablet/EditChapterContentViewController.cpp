#include "author/tablet/EditChapterContentViewController.h"

#include "author/tablet/TabletEditorChecks.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>

EditChapterContentViewController::EditChapterContentViewController(QObject *parent) : TabletEditorPopup(parent)
{
}

EditChapterContentViewController::~EditChapterContentViewController()
{
    m_delegate = nullptr;
    m_loadDisposable.dispose();
    m_saveDisposable.dispose();
}

void EditChapterContentViewController::viewDidLoad()
{
    TabletEditorPopup::viewDidLoad();
    platform::View *root = view();
    m_titleTextField = new platform::TextField(QRectF(), root);
    m_titleTextField->setFont(AppFont::hyQiHei(14));
    m_titleTextField->setTextColor(Palette::textDark);
    m_titleTextField->setPlaceholder(localText(QStringLiteral("请输入章节名称")));
    styleInput(m_titleTextField);
    QPalette fieldPalette = m_titleTextField->lineEdit()->palette();
    fieldPalette.setColor(QPalette::PlaceholderText, kPlaceholderColor);
    m_titleTextField->lineEdit()->setPalette(fieldPalette);

    m_contentTextView = addTextArea(14);
    m_contentTextView->setPlaceholder(localText(QStringLiteral("请输入章节内容")));
    watchInput(m_titleTextField->lineEdit());
    watchInput(m_contentTextView->editor());
    layoutPopup();
}

void EditChapterContentViewController::layoutPopup()
{
    FrameColumn column(view()->width(), kMargin, kMargin, 12);
    m_titleTextField->setFrame(column.next(40));
    const qreal buttonsTop = view()->height() - kButtonHeight - kMargin;
    m_contentTextView->setFrame(column.next(qMax<qreal>(40, buttonsTop - column.nextTop() - 14)));
    layoutButtons(buttonsTop);
}

void EditChapterContentViewController::setIntiParam(const QVariantMap &chapter)
{
    view();
    m_chapter.setMemberships(chapter);
    if (chapter.size() > 3)
        fillFields();
    // A text kept from an earlier opening may be older than the service's.
    m_textLoaded = m_chapter.chapId() < 1;
    if (!m_textLoaded)
        getChapterInfo();
}

void EditChapterContentViewController::fillFields()
{
    m_titleTextField->setText(m_chapter.title());
    m_contentTextView->setText(m_chapter.content());
}

void EditChapterContentViewController::getChapterInfo()
{
    showHUD();
    m_loading = true;
    m_loadDisposable.dispose();
    QPointer<EditChapterContentViewController> self(this);
    const qint32 chapId = m_chapter.chapId();
    m_loadDisposable =
        BookLibService::sharedInstance()
            .getChapterDetailFromServer(chapId, QStringLiteral("content"))
            .subscribe(
                [self, chapId](const ApiResponse &response) {
                    if (!self)
                        return;
                    self->m_loading = false;
                    self->hideHUD();
                    if (!self->checkServerResultDataWithTips(response.verdict(), true))
                        return;
                    QVariantMap data = ApiEnvelope::dataMap(response);
                    const QVariant content = data.take(QStringLiteral("expand")).toMap().value(QStringLiteral("content"));
                    // An answer without the text is no loaded chapter: a save would put the typed text in its place.
                    if (!content.isValid() || content.isNull()) {
                        Log::error(QStringLiteral("chapter %1 came without its text").arg(chapId));
                        UIViewZRProgressHUB::showHUDWithDetailText(self->view(), localText(QStringLiteral("读取正文失败")), 1);
                        return;
                    }
                    self->m_chapter.setMemberships(data);
                    self->m_chapter.setContent(content.toString());
                    // Loaded only once the fields show the text: a save before that would
                    // send what was typed over the service's text.
                    platform::Dispatch::mainAsync(self.data(), [self] {
                        if (!self)
                            return;
                        self->fillFields();
                        self->m_textLoaded = true;
                    });
                },
                [self](const platform::reactive::Error &error) {
                    if (!self)
                        return;
                    self->m_loading = false;
                    self->hideHUD();
                    self->handleRequestFailureWithError(error.localizedDescription());
                });
}

void EditChapterContentViewController::hideKeyWord()
{
    m_contentTextView->resignFirstResponder();
}

void EditChapterContentViewController::keyboardShowOrHide(bool show)
{
    if (m_delegate)
        m_delegate->editChapterContentViewControllerDelegateKeyboardShowOrHide(show);
}

bool EditChapterContentViewController::maySave()
{
    if (!m_textLoaded) {
        if (m_loading) {
            UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(QStringLiteral("加载中...")), 1);
        } else {
            UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(QStringLiteral("读取正文失败")), 1);
            getChapterInfo();
        }
        return false;
    }
    if (const auto refusal = TabletEditorChecks::chapterRefusal(m_titleTextField->text(), m_contentTextView->text())) {
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(*refusal), 1);
        return false;
    }
    return true;
}

void EditChapterContentViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == SureTag) {
        if (maySave())
            addToServer(true);
        return;
    }
    const QString title = m_titleTextField->text();
    const QString content = m_contentTextView->text();
    const bool untouchedNew = m_chapter.novelId() < 1 && title.isEmpty() && content.isEmpty();
    const bool unchanged = NSStringExtension::stringIsEqualTo(content, m_chapter.content())
                           && NSStringExtension::stringIsEqualTo(title, m_chapter.title());
    if (untouchedNew || unchanged) {
        if (m_delegate)
            m_delegate->editChapterContentViewControllerBtnPress(m_chapter.values(), sender->tag(), m_section, m_row);
        return;
    }
    platform::AlertView *alert = platform::AlertView::alert(
        localText(QStringLiteral("温馨提示")), localText(QStringLiteral("你章节标题或者内容尚未保存，是否先保存后再退出？")),
        localText(QStringLiteral("不保存")), {localText(QStringLiteral("保存"))});
    alert->setTag(kUnsavedAlertTag);
    QPointer<EditChapterContentViewController> self(this);
    alert->setHandler([self](platform::AlertView *shown, int index) {
        if (self)
            self->alertViewWillDismissWithButtonIndex(shown, index);
    });
    alert->show();
}

void EditChapterContentViewController::alertViewWillDismissWithButtonIndex(platform::AlertView *alert, int buttonIndex)
{
    if (!alert || alert->tag() != kUnsavedAlertTag)
        return;
    if (buttonIndex == 1) {
        if (maySave())
            addToServer(true);
    } else if (buttonIndex == 0 && m_delegate) {
        m_delegate->editChapterContentViewControllerBtnPress(m_chapter.values(), CancelTag, m_section, m_row);
    }
}

void EditChapterContentViewController::addToServer(bool showMessage)
{
    showHUD();
    const QString title = TabletEditorChecks::trimmed(m_titleTextField->text());
    const QString typed = m_contentTextView->text();
    const bool creation = m_chapter.chapId() < 1;
    BookLibService &service = BookLibService::sharedInstance();
    m_saveDisposable.dispose();
    QPointer<EditChapterContentViewController> self(this);
    m_saveDisposable = (creation ? service.postChapterDetailToServer(m_chapter.volumeId(), title,
                                                                     TabletEditorChecks::trimmed(typed))
                                 : service.putChapterDetailToServer(m_chapter.chapId(), title, typed))
                           .subscribe(
                               [self, creation, title, typed, showMessage](const ApiResponse &response) {
                                   if (!self)
                                       return;
                                   self->hideHUD();
                                   if (self->checkServerResultDataWithTips(response.verdict(), showMessage))
                                       self->saved(response, creation, title, typed);
                               },
                               [self, creation, title, typed, showMessage](const platform::reactive::Error &error) {
                                   if (!self)
                                       return;
                                   self->hideHUD();
                                   const auto answer = NSErrorApiResponse::apiResponse(error);
                                   if (answer && answer->hasBody()) {
                                       if (self->checkServerResultDataWithTips(answer->verdict(), showMessage))
                                           self->saved(*answer, creation, title, typed);
                                       return;
                                   }
                                   self->handleRequestFailureWithError(error.localizedDescription());
                               });
}

void EditChapterContentViewController::saved(const ApiResponse &answer, bool creation, const QString &title,
                                             const QString &content)
{
    m_chapter.setTitle(title);
    m_chapter.setContent(content);
    // Without the new id the chapter keeps none, which the tab does not keep.
    if (creation)
        m_chapter.setChapId(static_cast<qint32>(ApiEnvelope::dataMap(answer).value(QStringLiteral("chapterId")).toLongLong()));
    Log::info(QStringLiteral("------ chapter %1 of volume %2 saved: title %3, text %4 characters")
                  .arg(m_chapter.chapId())
                  .arg(m_chapter.volumeId())
                  .arg(title.size())
                  .arg(content.size()));
    if (m_delegate)
        m_delegate->editChapterContentViewControllerBtnPress(m_chapter.values(), SureTag, m_section, m_row);
}
