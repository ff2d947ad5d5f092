#include "reader/engine/pages/SinglePagerViewController.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/WalletRequests.h"
#include "data/store/DBService.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "reader/engine/pages/ImageTextAttachment.h"
#include "reader/engine/pages/PageTextView.h"
#include "reader/engine/pages/PictureText.h"
#include "reader/engine/pages/QKImageView.h"
#include "reader/engine/pages/VipTipsView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"

#include <QPointer>

namespace {

const QString kNetworkStatusChanged = QStringLiteral("kQKNetworkStatusChanged");

} // namespace

const QString SinglePagerViewController::kRetryTitle = QStringLiteral("点击重试");

SinglePagerViewController *SinglePagerViewController::instanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model)
{
    if (!model)
        return nullptr;
    return new SinglePagerViewController(std::move(model), false, false, Configurationer::sharedInstance());
}

SinglePagerViewController *
SinglePagerViewController::hideDecoratorInstanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model)
{
    if (!model)
        return nullptr;
    return new SinglePagerViewController(std::move(model), true, false, Configurationer::sharedInstance());
}

SinglePagerViewController *SinglePagerViewController::noDecoratorInstanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model)
{
    if (!model)
        return nullptr;
    return new SinglePagerViewController(std::move(model), true, true, Configurationer::sharedInstance());
}

SinglePagerViewController *SinglePagerViewController::scrollAbleInstanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model)
{
    return noDecoratorInstanceWithViewModel(std::move(model));
}

QSizeF SinglePagerViewController::textLayoutSize(QSizeF screenSize)
{
    return QSizeF(screenSize.width() - 2 * kSideMargin, screenSize.height() - kTopMargin - kBottomMargin);
}

SinglePagerViewController::SinglePagerViewController(std::unique_ptr<SinglePagerVieModel> model, bool hideDecorator,
                                                     bool noDecorator, Configurationer &configurationer)
    : m_model(std::move(model)),
      m_hideDecorator(hideDecorator || noDecorator),
      m_noDecorator(noDecorator),
      m_configurationer(configurationer)
{
    Q_ASSERT(m_model);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, kNetworkStatusChanged, [this](const platform::Notification &) { onNetworkChanged(); });
    center.observe(this, ContentsService::kFetchArticleContentsNotification,
                   [this](const platform::Notification &notification) { onChapterText(notification.userInfo); });
}

SinglePagerViewController::~SinglePagerViewController()
{
    m_colorBinding.dispose();
    if (m_novelOrderVIPPostClient)
        m_novelOrderVIPPostClient->setDelegate(nullptr);
}

QString SinglePagerViewController::clockText(const QTime &time)
{
    int hour = time.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

void SinglePagerViewController::viewDidLoad()
{
    platform::View *root = view();
    const QColor lineColor = [this] {
        const ReaderColor color = m_configurationer.nightModeType() == 1 ? m_configurationer.nightModeReaderColor()
                                                                         : m_configurationer.readerColor().value();
        QColor font = color.fontColor().isValid() ? color.fontColor() : QColor(Qt::black);
        font.setAlphaF(0.05f);
        return font;
    }();
    m_mainTextView = new PageTextView(root);
    m_mainTextView->setAttachmentTapHandler([this](const std::shared_ptr<ImageTextAttachment> &attachment, int index) {
        handleTapOnTextAttachment(attachment, index);
    });
    m_bars.make(root);
    m_splitLineViewLeft = new platform::View(root);
    m_splitLineViewRight = new platform::View(root);
    for (platform::View *line : {m_splitLineViewLeft, m_splitLineViewRight}) {
        line->setBackgroundColor(lineColor);
        line->hide();
    }

    if (!m_noDecorator) {
        m_bars.makeBattery();
        scheduleClock();
    }
    applyDecorator();
    if (m_hideDecorator) {
        m_bars.title->hide();
        m_bars.bottom->hide();
    }

    m_colorBinding = m_configurationer.readerColor().signal().subscribe(
        [this](const ReaderColor &) { platform::Dispatch::mainAsync(m_lifetime.guard(), [this] { applyBackground(); }); });
    applyBackground();
    // A page fills the screen until its pager places it.
    root->setFrame(QRectF(QPointF(), platform::Device::screenSize()));
    layoutPage();
    showContent();
    applyRetry();
    if (m_model->isVip)
        loadVIPTips();
    updateTime();
}

void SinglePagerViewController::setRetryHandler(std::function<void(qint64)> handler)
{
    m_retry = std::move(handler);
    if (isViewLoaded())
        applyRetry();
}

void SinglePagerViewController::applyRetry()
{
    const bool offered = m_model->canRetry && m_retry;
    if (!offered) {
        if (m_retryButton)
            m_retryButton->hide();
        return;
    }
    if (!m_retryButton) {
        m_retryButton = new platform::Button(view());
        m_retryButton->setTitle(localText(kRetryTitle));
        m_retryButton->setTitleFont(AppFont::hyQiHei(15));
        m_retryButton->layer()->setCornerRadius(4);
        m_retryButton->layer()->setBorderWidth(1);
        connect(m_retryButton, &platform::Button::touchUpInside, this, [this] {
            if (m_retry && m_model->canRetry)
                m_retry(m_model->articleId);
        });
    }
    const ReaderColor color = m_configurationer.readerColor().value();
    const QColor textColor = color.fontColor().isValid() ? color.fontColor() : QColor(Qt::darkGray);
    m_retryButton->setTitleColor(textColor);
    m_retryButton->layer()->setBorderColor(textColor);
    // Below the message, which takes the first lines of the text area.
    const QRectF text = m_mainTextView->frame();
    m_retryButton->setFrame(QRectF(text.center().x() - 60, text.top() + 90, 120, 36));
    m_retryButton->show();
    m_retryButton->raise();
}

void SinglePagerViewController::layoutPage()
{
    // The page's own bounds: a whole screen, or one half of a spread.
    const QSizeF box = view()->bounds().size();
    platform::View *root = view();
    QSizeF text = m_model->layoutSize;
    if (text.isEmpty())
        text = textLayoutSize(box);
    m_mainTextView->setFrame(QRectF(kSideMargin, kTopMargin, text.width(), text.height()));

    m_bars.layout(box);
    // A right page hides its battery and clock: the progress takes the whole bar.
    if (m_model->layoutType == SinglePagerVieModel::RightPage)
        m_bars.percent->setFrame(m_bars.bottom->bounds());
    m_splitLineViewLeft->setFrame(QRectF(0, 0, 1, box.height()));
    m_splitLineViewRight->setFrame(QRectF(box.width() - 1, 0, 1, box.height()));
    if (m_vipTipsView)
        m_vipTipsView->setFrame(root->bounds());
    if (m_retryButton && m_retryButton->isVisible())
        applyRetry();
}

void SinglePagerViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    layoutPage();
}

void SinglePagerViewController::applyDecorator()
{
    if (m_noDecorator)
        return;
    const ReaderColor color = m_configurationer.readerColor().value();
    m_bars.tint(color.fontColor().isValid() ? color.fontColor() : QColor(Qt::darkGray));
    switch (m_model->layoutType) {
    case SinglePagerVieModel::LeftPage:
        m_bars.title->setText(m_model->novelName);
        m_bars.title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_bars.percent->setText(m_model->percent);
        m_bars.percent->hide();
        m_splitLineViewLeft->hide();
        m_splitLineViewRight->setVisible(m_model->animateDirection != SinglePagerVieModel::FromLeft);
        break;
    case SinglePagerVieModel::RightPage:
        m_bars.title->setText(m_model->title);
        m_bars.title->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_bars.percent->setText(m_model->percent);
        m_bars.percent->show();
        m_bars.batteryContainer->hide();
        m_bars.time->hide();
        m_splitLineViewRight->hide();
        m_splitLineViewLeft->setVisible(m_model->animateDirection != SinglePagerVieModel::FromRight);
        break;
    default:
        m_bars.title->setText(m_model->title);
        m_bars.title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_bars.percent->setText(m_model->percent);
        m_bars.percent->show();
        m_splitLineViewLeft->hide();
        m_splitLineViewRight->hide();
        break;
    }
}

void SinglePagerViewController::applyBackground()
{
    if (!isViewLoaded())
        return;
    const QColor background = m_configurationer.readerColor().value().backgroundColor();
    view()->setBackgroundColor(background.isValid() ? background : QColor(Qt::white));
    applyDecorator();
}

void SinglePagerViewController::showContent()
{
    m_mainTextView->setAttributedText(m_model->content);
    getTextAttachment();
}

void SinglePagerViewController::updatePage(std::unique_ptr<SinglePagerVieModel> model)
{
    if (!model)
        return;
    m_model = std::move(model);
    if (!isViewLoaded())
        return;
    applyDecorator();
    layoutPage();
    showContent();
    applyRetry();
    if (m_vipTipsView) {
        m_vipTipsView->deleteLater();
        m_vipTipsView = nullptr;
    }
    if (m_model->isVip)
        loadVIPTips();
}

// ---- clock ----

void SinglePagerViewController::scheduleClock()
{
    m_clockRunning = true;
    const quint64 generation = m_clockGeneration;
    platform::MainClock::after(
        kClockInterval,
        [this, generation] {
            if (generation != m_clockGeneration)
                return;
            updateTime();
            scheduleClock();
        },
        m_lifetime.guard());
}

void SinglePagerViewController::stopClock()
{
    m_clockRunning = false;
    ++m_clockGeneration;
}

void SinglePagerViewController::updateTime()
{
    if (m_noDecorator || !isViewLoaded())
        return;
    m_bars.updateClock();
}

void SinglePagerViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    stopClock();
    clearTimer();
}

// ---- pictures ----

void SinglePagerViewController::getTextAttachment()
{
    m_textAttachmentList.clear();
    for (const PictureText::Found &found : PictureText::attachments(m_mainTextView->attributedText()))
        m_textAttachmentList.append({found.attachment, found.index});
    // Only a picture being downloaded, or one on the device waiting for the memory to
    // decode it, can arrive; one held back waits for the network to change or for a tap.
    for (const Picture &picture : m_textAttachmentList) {
        if (picture.attachment->status() == ImageTextAttachment::Placeholder
            && (picture.attachment->isFetching() || picture.attachment->waitsForDecode())) {
            starDoCheckTask();
            return;
        }
    }
    clearTimer();
}

void SinglePagerViewController::starDoCheckTask()
{
    if (m_checkRunning)
        return;
    m_checkRunning = true;
    schedulePictureCheck();
}

void SinglePagerViewController::schedulePictureCheck()
{
    const quint64 generation = m_checkGeneration;
    platform::MainClock::after(
        kPictureCheckInterval,
        [this, generation] {
            if (generation != m_checkGeneration)
                return;
            doCheckTextAttackment();
            if (m_checkRunning)
                schedulePictureCheck();
        },
        m_lifetime.guard());
}

void SinglePagerViewController::doCheckTextAttackment()
{
    bool waiting = false;
    for (const Picture &picture : m_textAttachmentList) {
        ImageTextAttachment &attachment = *picture.attachment;
        if (attachment.status() != ImageTextAttachment::Placeholder)
            continue;
        if (attachment.isFetching()) {
            waiting = true;
            continue;
        }
        // The download ended: the picture is there, or it failed and the placeholder
        // stays until the network changes or the reader taps it.
        m_mainTextView->replaceCharacter(picture.index, attachment.attributedString());
        waiting = waiting || attachment.isFetching() || attachment.waitsForDecode();
    }
    // Without a download under way nothing can arrive: the check sleeps until the
    // network changes or a placeholder is tapped, instead of polling for ever.
    if (!waiting)
        clearTimer();
}

void SinglePagerViewController::clearTimer()
{
    m_checkRunning = false;
    ++m_checkGeneration;
}

void SinglePagerViewController::onNetworkChanged()
{
    if (!isViewLoaded() || m_textAttachmentList.isEmpty())
        return;
    bool waiting = false;
    for (const Picture &picture : m_textAttachmentList) {
        if (picture.attachment->status() != ImageTextAttachment::Placeholder)
            continue;
        m_mainTextView->replaceCharacter(picture.index, picture.attachment->attributedString());
        waiting = waiting || picture.attachment->isFetching();
    }
    if (waiting)
        starDoCheckTask();
}

void SinglePagerViewController::handleTapOnTextAttachment(const std::shared_ptr<ImageTextAttachment> &attachment, int)
{
    if (!attachment)
        return;
    if (attachment->status() == ImageTextAttachment::Loaded) {
        viewImages(attachment->wholePicture());
        return;
    }
    if (attachment->status() != ImageTextAttachment::Placeholder)
        return;
    attachment->loadingOnlineImage();
    if (attachment->isFetching())
        starDoCheckTask();
}

void SinglePagerViewController::viewImages(const QImage &image)
{
    auto *viewer = new QKImageView(view()->bounds(), image, view());
    viewer->show();
    viewer->raise();
}

QKImageView *SinglePagerViewController::imageViewer() const
{
    if (!isViewLoaded())
        return nullptr;
    // A closed viewer goes on the next turn of the run loop.
    for (QKImageView *viewer : const_cast<SinglePagerViewController *>(this)->view()->findChildren<QKImageView *>())
        if (viewer->isVisible())
            return viewer;
    return nullptr;
}

// ---- purchase ----

void SinglePagerViewController::loadVIPTips()
{
    const std::optional<Article> article = DBService::sharedDefaultInstance().getObject<Article>(m_model->articleId);
    if (article)
        m_model->needFireMoney = article->needFireMoney;
    if (m_model->needFireMoney <= 0)
        return;
    if (!m_vipTipsView) {
        m_vipTipsView = VipTipsView::instance();
        m_vipTipsView->setParent(view());
    }
    if (article) {
        m_vipTipsView->novelId = article->bookId;
        m_vipTipsView->volumeId = article->chapterId;
        m_vipTipsView->chapsId = article->_id;
    }
    const QPointer<SinglePagerViewController> self(this);
    const qint64 articleId = m_model->articleId;
    m_vipTipsView->setWhenBuy([self, articleId](VipTipsView *, bool autoBuy, bool all) {
        if (self)
            self->buyArticle(articleId, autoBuy, all);
    });
    ContentsService &contents = ContentsService::sharedInstance();
    qint64 unlockHours = 0;
    if (article && contents.isFirstVip(article->_id, article->bookId)) {
        if (const std::shared_ptr<Novel> novel = NovelService::loadNovel(article->bookId))
            unlockHours = novel->unlockHours;
    }
    m_vipTipsView->showUnlockHourTips(unlockHours);
    m_vipTipsView->setFrame(view()->bounds());
    m_vipTipsView->setPrice(m_model->needFireMoney);
    const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney();
    m_vipTipsView->setMoney(money ? money->fireMoneyRemain : 0);
    m_vipTipsView->setTotalPrice(contents.totalPriceForNovel(article ? article->bookId : m_model->novelId));
    m_vipTipsView->show();
    m_vipTipsView->raise();
}

void SinglePagerViewController::buyArticle(qint64 chapterId, bool autoBuy, bool all)
{
    if (!AccountService::currentAccount()) {
        if (platform::Device::isTablet()) {
            if (platform::ViewController *login = AppService::screenNamed(HubScreenNames::tabletLogin)) {
                auto *nav = new platform::NavigationController(login);
                nav->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
                presentViewController(nav, true);
            }
        } else {
            pushNamed(HubScreenNames::phoneLogin);
        }
        return;
    }
    const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney();
    const qint64 balance = money ? money->fireMoneyRemain : 0;
    if (all) {
        if (balance < ContentsService::sharedInstance().totalPriceForNovel(m_model->novelId)) {
            shwoNotEnoughtMoneyAlert(all);
            return;
        }
        toBuyArticle(chapterId, true, autoBuy);
        return;
    }
    const std::optional<Article> article = DBService::sharedDefaultInstance().getObject<Article>(chapterId);
    if (balance < (article ? article->needFireMoney : 0)) {
        shwoNotEnoughtMoneyAlert(all);
        return;
    }
    toBuyArticle(chapterId, false, autoBuy);
}

void SinglePagerViewController::shwoNotEnoughtMoneyAlert(bool)
{
    const QPointer<SinglePagerViewController> self(this);
    platform::AlertView *alert = platform::AlertView::alert(
        localText(QStringLiteral("O_O")), localText(QStringLiteral("余额不足支付本次订阅")),
        localText(QStringLiteral("取消")), {localText(QStringLiteral("去充值"))});
    alert->setTag(kNotEnoughMoneyAlertTag);
    alert->setHandler([self](platform::AlertView *shown, int index) {
        if (self && shown->tag() == kNotEnoughMoneyAlertTag && index == 1)
            self->toBuyMoreCoin();
    });
    alert->show();
}

void SinglePagerViewController::toBuyMoreCoin()
{
    if (platform::Device::isTablet()) {
        if (platform::ViewController *page = AppService::screenNamed(HubScreenNames::recharge)) {
            auto *sheet = new platform::NavigationController(page);
            sheet->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
            presentViewController(sheet, true);
        }
        return;
    }
    pushNamed(HubScreenNames::recharge);
}

void SinglePagerViewController::pushNamed(const QString &name)
{
    platform::ViewController *screen = AppService::screenNamed(name);
    if (!screen)
        return;
    platform::NavigationController *nav = navigationController();
    if (!nav)
        nav = AppService::rootController();
    nav->pushViewController(screen, true);
}

void SinglePagerViewController::toBuyArticle(qint64 chapterId, bool all, bool autoBuy)
{
    if (!m_novelOrderVIPPostClient) {
        m_novelOrderVIPPostClient = std::make_unique<NovelOrderVIPPostClient>();
        m_novelOrderVIPPostClient->setDelegate(this);
    }
    UIViewHudTips::hud_showMessage(view(), localText(QStringLiteral("正在购买")));
    m_novelOrderVIPPostClient->buy({{QStringLiteral("novelId"), qlonglong(m_model->novelId)},
                                    {QStringLiteral("orderAll"), all},
                                    {QStringLiteral("autoOrder"), autoBuy},
                                    {QStringLiteral("chapIds"), QVariantList{qlonglong(chapterId)}}});
}

void SinglePagerViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!m_novelOrderVIPPostClient || client != m_novelOrderVIPPostClient.get())
        return;
    if (!response.accepted(AnswerRule::NetworkEnvelope)) {
        const QString message = ApiEnvelope::message(response);
        endPurchaseHuds(message.isEmpty() ? localText(QStringLiteral("购买失败，请稍后再试")) : message);
        return;
    }
    UIViewHudTips::hud_showMessage(view(), localText(QStringLiteral("正在加载正文")));
    DBService &db = DBService::sharedDefaultInstance();
    ContentsService &contents = ContentsService::sharedInstance();
    const QVariantList chapIds = response.parameters.value(QStringLiteral("chapIds")).toList();
    const qint64 chapterId = chapIds.isEmpty() ? 0 : chapIds.last().toLongLong();
    if (std::optional<Article> article = db.getObject<Article>(chapterId)) {
        article->needFireMoney = 0;
        db.update(*article);
        m_awaitingChapter = article->_id;
        contents.fetchArticleContent(*article);
    } else {
        endPurchaseHuds(QString());
    }
    if (response.parameters.value(QStringLiteral("orderAll")).toBool()) {
        QList<Article> changed;
        for (Article article : contents.articlesWithBook(m_model->novelId)) {
            if (article.needFireMoney <= 0)
                continue;
            article.needFireMoney = 0;
            changed.append(article);
        }
        if (!changed.isEmpty())
            db.batchUpdate(changed);
        // Chapters read as previews hold only their opening lines: now that they are
        // paid for, their full texts are fetched in place of the previews.
        for (const Article &article : changed) {
            if (article._id == chapterId)
                continue;
            const std::optional<ArticleContent> stored = contents.articleContentWithId(article._id);
            if (stored && stored->buy == 0)
                contents.fetchArticleContent(article);
        }
    }
    AccountService::sharedInstance().reloadUserMoney();
}

void SinglePagerViewController::onChapterText(const QVariantMap &userInfo)
{
    if (m_awaitingChapter == 0 || userInfo.value(QStringLiteral("artid")).toLongLong() != m_awaitingChapter)
        return;
    m_awaitingChapter = 0;
    if (userInfo.value(QStringLiteral("code")).toLongLong() != 1 || userInfo.contains(QStringLiteral("errorCode"))) {
        const QString message = userInfo.value(QStringLiteral("msg")).toString();
        endPurchaseHuds(message.isEmpty() ? ContentsService::kNetworkErrorMessage : message);
        return;
    }
    UIViewHudTips::hud_hide(view());
    if (m_rebuilder)
        updatePage(m_rebuilder(*m_model));
}

void SinglePagerViewController::endPurchaseHuds(const QString &message)
{
    if (!message.isEmpty())
        UIViewHudTips::hud_showNormalTips(view(), message);
    UIViewHudTips::hud_hideDelay(view(), 1.0);
}
