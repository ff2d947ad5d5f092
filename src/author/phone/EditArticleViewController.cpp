#include "author/phone/EditArticleViewController.h"

#include "author/phone/AuthorLook.h"
#include "author/phone/EditArticleForm.h"
#include "author/records/AuthorChapter.h"
#include "author/records/AuthorNovel.h"
#include "author/records/AuthorNovelService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "data/api/requests/NovelRequests.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

constexpr qreal kFormTop = 74;

} // namespace

EditArticleViewController::EditArticleViewController(QObject *parent) : platform::ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

EditArticleViewController::~EditArticleViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QString EditArticleViewController::checkInput(const QString &title, const QString &content)
{
    if (title.isNull() || NSStringExtension::trim(title).isEmpty())
        return QStringLiteral("章节名称不能为空");
    const QString trimmed = content.isNull() ? QString() : NSStringExtension::trim(content);
    if (trimmed.isEmpty())
        return QStringLiteral("章节内容不能为空");
    if (trimmed.size() <= 10)
        return QStringLiteral("章节内容必须为10个字符以上");
    return {};
}

void EditArticleViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    const AuthorLook::TopBar top = AuthorLook::makeTopBar(view(), QStringLiteral("menu_bg.png"), QStringLiteral("我的小说"));
    m_bar = top.bar;
    m_backButton = top.backButton;
    m_titleLabel = top.titleLabel;
    connect(m_backButton, &platform::Button::touchUpInside, this, [this] { onReturnBtnTap(); });

    m_sureModifyBtn = new platform::Button(m_bar);
    m_sureModifyBtn->setTitle(localText(QStringLiteral("提交章节")));
    m_sureModifyBtn->setTitleFont(AuthorLook::font(15));
    m_sureModifyBtn->setTitleColor(Qt::white);
    m_sureModifyBtn->setTitleColor(Palette::grey(200), platform::Button::State::Highlighted);
    m_sureModifyBtn->setTag(kSubmitTag);
    connect(m_sureModifyBtn, &platform::Button::touchUpInside, this, &EditArticleViewController::tap);

    m_editArticleForm = EditArticleForm::instance();
    m_editArticleForm->setBackgroundColor(Qt::white);
    m_editArticleForm->layer()->setMasksToBounds(true);
    m_editArticleForm->layer()->setBorderColor(Palette::grey(210));
    m_editArticleForm->layer()->setBorderWidth(hairline());
    if (!m_authorNovel || m_authorNovel->signStatus != QLatin1String("VIP"))
        m_editArticleForm->setHiddenVip();
    view()->addSubview(m_editArticleForm);
    m_editArticleForm->setForVipChapter(true);
    viewDidLayoutSubviews();
    loadData();
}

void EditArticleViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_editArticleForm)
        return;
    const QSizeF size = view()->frame().size();
    AuthorLook::layoutTopBar({m_bar, m_backButton, m_titleLabel}, size.width());
    m_sureModifyBtn->setFrame(QRectF(size.width() - 80, 20, 80, 44));
    const qreal below = m_keyboardHeight > 0 ? 15 + m_keyboardHeight : 0;
    m_editArticleForm->updateFrame(QRectF(0, kFormTop, size.width(), size.height() - kFormTop - below));
}

void EditArticleViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &notice) {
        keyboardChanged(notice.userInfo.value(QStringLiteral("frame")).toRectF().height());
    });
    center.observe(this, platform::Keyboard::willHideNotification,
                   [this](const platform::Notification &) { keyboardChanged(0); });
}

void EditArticleViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void EditArticleViewController::keyboardChanged(qreal height)
{
    m_keyboardHeight = height;
    viewDidLayoutSubviews();
}

void EditArticleViewController::tip(const QString &text)
{
    UIViewControllerHudTips::hud_showNormalTips(this, localText(text));
}

void EditArticleViewController::loadData()
{
    if (m_chapterId >= 1 && !m_authorChapter && !m_loadingChapter) {
        if (!m_chapsGetClient) {
            m_chapsGetClient = std::make_unique<ChapsGetClient>();
            m_chapsGetClient->setDelegate(this);
        }
        m_loadingChapter = true;
        UIViewControllerHudTips::hud_showMessage(this, localText(QStringLiteral("加载中...")));
        m_chapsGetClient->loadChaps(
            {{QStringLiteral("chapsId"), m_chapterId}, {QStringLiteral("expand"), QStringLiteral("content,needFireMoney")}});
    }
    if (!m_authorChapter || !m_editArticleForm)
        return;
    m_editArticleForm->title()->setText(m_authorChapter->title);
    m_editArticleForm->setForVipChapter(m_authorChapter->isVip);
    if (!m_authorChapter->content.isNull())
        m_editArticleForm->showContent(m_authorChapter->content);
}

void EditArticleViewController::onReturnBtnTap()
{
    if (platform::NavigationController *stack = navigationController())
        stack->popViewController(true);
}

void EditArticleViewController::tap(platform::Button *sender)
{
    if (!sender || sender->tag() != kSubmitTag || !m_editArticleForm)
        return;
    if (m_chapterId >= 1 && !m_authorChapter) {
        // The chapter's text has not come: saving now would put the typed text in its place.
        if (m_loadingChapter) {
            tip(QStringLiteral("加载中..."));
        } else {
            tip(QStringLiteral("读取正文失败"));
            loadData();
        }
        return;
    }
    const QString title = m_editArticleForm->title()->text();
    const QString content = m_editArticleForm->content()->text();
    const QString refusal = checkInput(title, content);
    if (!refusal.isNull()) {
        tip(refusal);
        return;
    }
    m_sureModifyBtn->setEnabled(false);
    UIViewControllerHudTips::hud_showMessage(this, localText(QStringLiteral("正在保存...")));
    Log::info(QStringLiteral("------ chapter %1 of volume %2: title %3, text %4 characters")
                  .arg(m_chapterId)
                  .arg(m_volumeId)
                  .arg(title.size())
                  .arg(content.size()));
    if (m_chapterId <= 0) {
        if (!m_createChapsPostClient) {
            m_createChapsPostClient = std::make_unique<CreateChapsPostClient>();
            m_createChapsPostClient->setDelegate(this);
        }
        // A hidden choice is no choice: only a novel signed as VIP has VIP chapters.
        const bool vip = !m_editArticleForm->isVipHidden() && m_editArticleForm->isVipChosen();
        m_createChapsPostClient->createChaps(
            {{QStringLiteral("volumeId"), m_volumeId},
             {QStringLiteral("title"), title},
             {QStringLiteral("content"), content},
             {QStringLiteral("isVip"), vip ? QStringLiteral("true") : QStringLiteral("false")}});
    } else {
        if (!m_modifyChapsPutClient) {
            m_modifyChapsPutClient = std::make_unique<ModifyChapsPutClient>();
            m_modifyChapsPutClient->setDelegate(this);
        }
        m_modifyChapsPutClient->modifyChaps(
            {{QStringLiteral("chapsId"), m_chapterId}, {QStringLiteral("title"), title}, {QStringLiteral("content"), content}});
    }
}

void EditArticleViewController::saved(const QString &tipText)
{
    tip(tipText);
    QPointer<EditArticleViewController> self(this);
    platform::MainClock::after(
        400ms,
        [self] {
            if (self)
                self->onReturnBtnTap();
        },
        this);
}

void EditArticleViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (m_chapsGetClient && client == m_chapsGetClient.get()) {
        m_loadingChapter = false;
        UIViewControllerHudTips::hud_hide(this);
        const QVariantMap data = ApiEnvelope::data(response).toMap();
        std::shared_ptr<AuthorChapter> chapter;
        if (response.accepted(AnswerRule::AnsweredEnvelope))
            chapter = AuthorNovelService::buildChapter(data);
        // An answer without the chapter's text is no loaded chapter either.
        if (!chapter || chapter->content.isNull()) {
            const QString msg = ApiEnvelope::message(response);
            Log::error(QStringLiteral("chapter %1 not loaded (response type %2)").arg(m_chapterId).arg(response.responseType));
            tip(msg.isEmpty() ? QStringLiteral("读取正文失败") : msg);
            return;
        }
        m_authorChapter = chapter;
        loadData();
        return;
    }
    const bool isUpdate = m_modifyChapsPutClient && client == m_modifyChapsPutClient.get();
    const bool isCreate = m_createChapsPostClient && client == m_createChapsPostClient.get();
    if (!isUpdate && !isCreate)
        return;
    UIViewControllerHudTips::hud_hide(this);
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        if (isCreate)
            m_chapterId = CreateChapsPostClient::chapterIdOf(response);
        Log::info(QStringLiteral("------ %1 chapter %2 of volume %3")
                      .arg(isCreate ? "created" : "modified")
                      .arg(m_chapterId)
                      .arg(m_volumeId));
        // The new chapter holds what was typed, so a second submit before the page closes updates it.
        if (isCreate && m_chapterId >= 1 && !m_authorChapter) {
            m_authorChapter = std::make_shared<AuthorChapter>();
            m_authorChapter->chapId = m_chapterId;
            m_authorChapter->volumeId = m_volumeId;
        }
        saved(isCreate ? QStringLiteral("章节内容创建成功") : QStringLiteral("章节内容更新成功"));
    } else {
        Log::error(QStringLiteral("chapter %1 of volume %2 not saved (response type %3)")
                       .arg(m_chapterId)
                       .arg(m_volumeId)
                       .arg(response.responseType));
        const QString msg = ApiEnvelope::message(response);
        if (!msg.isEmpty())
            tip(msg);
    }
    m_sureModifyBtn->setEnabled(true);
}
