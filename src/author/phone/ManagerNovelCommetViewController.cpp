/*
 * Shows the comment pages in a web view and turns what they send over the bridge into native
 * actions. A reply takes two steps: a bridge message picks the comment and prefills the field,
 * then return in the field hands the text to the model. The outcome comes back through the model's
 * load signal, which reloads the page and clears the reply state on success. The selected segment
 * is remembered so that pulling down reloads the same list. The keyboard's height drives both the
 * reply bar's lift and the grey layer behind it.
 */
#include "author/phone/ManagerNovelCommetViewController.h"

#include "author/phone/AuthorLook.h"
#include "author/phone/KeyboardFollower.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/web/BridgeData.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebScreens.h"
#include "shell/web/WebView.h"

#include <QJsonDocument>
#include <QPointer>

#include <utility>

namespace {

constexpr qreal kManagerCommentMargin = 10;

// Lets an address that spells out its scheme's usual port match one that leaves it out: https with
// 443 and https with no port both compare as 443. Other schemes give -1, which is also what QUrl
// reports for a port that is not set.
int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
}

// The data of a message for the log: what the page sent, as it sent it.
QString described(const QVariantMap &data)
{
    // The compact form keeps a message on one log line.
    return QString::fromUtf8(QJsonDocument::fromVariant(data).toJson(QJsonDocument::Compact));
}

} // namespace

ManagerNovelCommetViewController *ManagerNovelCommetViewController::instanceWithViewModel(ManagerNovelViewModel *viewModel)
{
    return new ManagerNovelCommetViewController(viewModel);
}

// The bridge is created in the initializer list because the body registers handlers on it at once,
// before there is a web view to attach it to.
ManagerNovelCommetViewController::ManagerNovelCommetViewController(ManagerNovelViewModel *viewModel)
    : m_viewModel(viewModel),
      m_bridge(std::make_unique<JsBridge>()),
      m_keyboard(std::make_unique<KeyboardFollower>([this](qreal height) { followKeyboard(height); }))
{
    bindJavascriptBridge();
}

// The web view holds a plain pointer to the bridge, and the bridge is destroyed with this object's
// members right after this body. Detaching it first keeps a web view that outlives the screen from
// calling into a dead bridge.
ManagerNovelCommetViewController::~ManagerNovelCommetViewController()
{
    m_loadSubscription.dispose();
    if (m_webView)
        m_webView->setBridge(nullptr);
}

ManagerNovelViewModel *ManagerNovelCommetViewController::viewModel() const
{
    return m_viewModel;
}

WebView *ManagerNovelCommetViewController::webView() const
{
    return m_webView;
}

// Answers false unless both addresses parse and have a host. With a base path of "/h5", the folder
// is "/h5/": "/h5/list" passes, while "/h5x/list" and "/h5/" itself do not.
bool ManagerNovelCommetViewController::isServicePage(const QUrl &url, const QString &html5Base)
{
    const QUrl base(html5Base);
    if (!url.isValid() || !base.isValid() || base.host().isEmpty() || url.host().isEmpty())
        return false;
    // A page address carries no user info: one that does names another host in disguise.
    if (!url.userInfo().isEmpty())
        return false;
    if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0
        || url.host().compare(base.host(), Qt::CaseInsensitive) != 0
        || url.port(defaultPort(url.scheme().toLower())) != base.port(defaultPort(base.scheme().toLower())))
        return false;
    // Decoding comes before the split so that dot segments written as percent escapes are caught
    // too. Otherwise a path could start with the folder's name and still climb out of it.
    const QString path = url.path(QUrl::FullyDecoded);
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral(".")) || segments.contains(QStringLiteral("..")))
        return false;
    // The closing slash makes the prefix test stop at a folder boundary; without it "/h5" would
    // also match "/h5x". An empty base path becomes "/".
    QString folder = base.path(QUrl::FullyDecoded);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return path.startsWith(folder) && path.size() > folder.size();
}

// The model is tested first because the base address is read from it, so once the model has gone
// no page is accepted.
bool ManagerNovelCommetViewController::takesPage(const QUrl &url) const
{
    return m_viewModel && isServicePage(url, m_viewModel->html5Base()) && WebPageTrust::allowsBridge(url);
}

void ManagerNovelCommetViewController::bindJavascriptBridge()
{
    // Messages that name no registered handler end up here; they are logged and answered with an
    // empty string.
    m_bridge->setDefaultHandler([](const QVariantMap &data, const JsBridge::Respond &respond) {
        Log::info(QStringLiteral("Received message from javascript: %1").arg(described(data)));
        respond(QString());
    });
    // The handlers live in the bridge this screen owns: they go with it.
    m_bridge->registerHandler(QStringLiteral("showSimpleCmtDetail"),
                              [this](const QVariantMap &data, auto) { showSimpleCmtDetail(data); });
    m_bridge->registerHandler(QStringLiteral("replyCmt"), [this](const QVariantMap &data, auto) { replyCmt(data); });
}

void ManagerNovelCommetViewController::viewDidLoad()
{
    BaseSinglePagerViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);

    m_segmentedControl = new platform::SegmentedControl(
        {localText(QStringLiteral("最新书评")), localText(QStringLiteral("热门书评"))}, view());
    m_segmentedControl->setFont(AuthorLook::font(14));
    m_segmentedControl->setSelectedSegmentIndex(0);
    connect(m_segmentedControl, &platform::SegmentedControl::valueChanged, this, [this](int index) { selectSegment(index); });

    m_scrollView = new platform::ScrollView(QRectF(), view());
    m_webView = new WebView(view());
    m_scrollView->addContentSubview(m_webView);
    m_tableController = std::make_unique<OPHTableController>(m_scrollView, static_cast<OPHTableControllerDelegate *>(this));
    m_webView->setPageBackgroundColor(Qt::white);
    // The navigation filter and the model's subscription are held by other objects, so they
    // capture a guarded pointer and check it in place of relying on a bare this.
    QPointer<ManagerNovelCommetViewController> self(this);
    // The filter and the bridge are both in place before the first page is asked for at the end of
    // this method.
    m_webView->setNavigationFilter([self](const QUrl &url) { return self && self->takesPage(url); });
    m_webView->setBridge(m_bridge.get());
    connect(m_webView, &WebView::loadStarted, this, [this] { UIViewControllerHudTips::hud_show(this); });
    // Runs for failed loads as well, so the progress display and the pull-to-refresh state end
    // either way. The query is cut from the logged address.
    connect(m_webView, &WebView::loadFinished, this, [this](bool ok) {
        if (!ok)
            Log::info(QStringLiteral("------------   error：the comment page did not load: %1")
                          .arg(m_webView->url().toDisplayString(QUrl::RemoveQuery)));
        UIViewControllerHudTips::hud_hide(this);
        if (m_tableController)
            m_tableController->pullToRefreshFinishLoading();
    });

    m_grayView = new platform::View(view());
    m_grayView->setBackgroundColor(QColor(0, 0, 0, 90));
    m_grayView->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { tapGrayView(); }, m_grayView));
    m_grayView->setHidden(true);

    m_textContainerView = new platform::View(view());
    m_textContainerView->setBackgroundColor(Palette::grey(245));
    m_replyTextField = new platform::TextField(QRectF(), m_textContainerView);
    m_replyTextField->setPlaceholder(localText(QStringLiteral("请选择要回复的评论")));
    m_replyTextField->setFont(AuthorLook::font(14));
    m_replyTextField->setBackgroundColor(Qt::white);
    m_replyTextField->layer()->setBorderWidth(hairline());
    m_replyTextField->layer()->setBorderColor(Palette::grey(200));
    // Its text and caret clear of the border, as far in as the author's other bars keep theirs.
    m_replyTextField->setSidePadding(6);
    connect(m_replyTextField, &platform::TextField::returnPressed, this, [this] { textFieldShouldReturn(); });

    // The subscription is kept so that the destructor can dispose of it.
    if (m_viewModel)
        m_loadSubscription = m_viewModel->loadSignal().subscribe([self](const QVariantMap &event) {
            if (self)
                self->onLoad(event);
        });
    // The views above were created with empty frames, so they are placed once by hand before the
    // first load.
    viewDidLayoutSubviews();
    loadAllComment();
}

void ManagerNovelCommetViewController::viewDidLayoutSubviews()
{
    BaseSinglePagerViewController::viewDidLayoutSubviews();
    // A layout pass can come before viewDidLoad has built the views, or after the web view has
    // been taken down; in both cases nothing is placed.
    if (!m_webView)
        return;
    const QSizeF size = view()->frame().size();
    m_segmentedControl->setFrame(QRectF(size.width() / 2 - 110, (kSegmentBarHeight - 30) / 2, 220, 30));
    // The page fills what the two bars leave: a view 600 high gives 600 - 44 - 48 = 508. The floor
    // of 0 keeps a very low view from producing a negative height.
    const QRectF page(0, kSegmentBarHeight, size.width(),
                      std::max<qreal>(size.height() - kSegmentBarHeight - kReplyBarHeight, 0));
    m_scrollView->setFrame(page);
    // Content as large as the frame leaves the outer scroll view no distance of its own to scroll.
    m_scrollView->setContentSize(page.size());
    m_webView->setFrame(QRectF(QPointF(0, 0), page.size()));
    m_grayView->setFrame(QRectF(0, 0, size.width(), size.height()));
    placeReplyBar(false);
}

// Computes the bar's place from the current lift, so layout and keyboard changes share one
// formula. In a view 600 high the bar rests at 600 - 48 = 552, and with a lift of 250 it stands at
// 302.
void ManagerNovelCommetViewController::placeReplyBar(bool animated)
{
    const QSizeF size = view()->frame().size();
    const QRectF bar(0, size.height() - kReplyBarHeight - m_buttonConstraint, size.width(), kReplyBarHeight);
    m_replyTextField->setFrame(
        QRectF(kManagerCommentMargin, 7, size.width() - 2 * kManagerCommentMargin, kReplyBarHeight - 14));
    // Needed after followKeyboard has raised the grey layer, which would otherwise cover the bar
    // and take its taps.
    m_textContainerView->raise();
    if (!animated) {
        m_textContainerView->setFrame(bar);
        return;
    }
    platform::Animation(KeyboardFollower::duration).frame(m_textContainerView, bar).start();
}

void ManagerNovelCommetViewController::viewWillAppear(bool animated)
{
    BaseSinglePagerViewController::viewWillAppear(animated);
    // Following starts and stops with the tab's visibility, so a keyboard opened on another screen
    // does not move this bar.
    m_keyboard->start();
}

void ManagerNovelCommetViewController::viewDidDisappear(bool animated)
{
    BaseSinglePagerViewController::viewDidDisappear(animated);
    m_keyboard->stop();
}

// A height of 0 or less means the keyboard is down, which hides the grey layer and returns the bar
// to the bottom. The lift is stored before the bar is placed because placeReplyBar reads it, as do
// later layout passes.
void ManagerNovelCommetViewController::followKeyboard(qreal height)
{
    if (!m_textContainerView)
        return;
    m_grayView->setHidden(height <= 0);
    m_grayView->raise();
    m_buttonConstraint = height;
    placeReplyBar(true);
}

void ManagerNovelCommetViewController::load(const QString &address)
{
    if (m_webView)
        m_webView->loadUrl(QUrl(address));
}

void ManagerNovelCommetViewController::loadAllComment()
{
    if (m_viewModel)
        load(m_viewModel->allCommentUrl());
}

void ManagerNovelCommetViewController::loadTopComment()
{
    if (m_viewModel)
        load(m_viewModel->topCommentUrl());
}

// A negative index, meaning no selection, counts as 0. Choosing the segment already shown loads
// nothing; reloading it is left to the pull gesture.
void ManagerNovelCommetViewController::selectSegment(int index)
{
    const qint64 selected = std::max(index, 0);
    if (selected == m_currentIndex)
        return;
    m_currentIndex = selected;
    if (selected == 1)
        loadTopComment();
    else
        loadAllComment();
}

void ManagerNovelCommetViewController::tapGrayView()
{
    m_replyTextField->resignFirstResponder();
}

void ManagerNovelCommetViewController::showSimpleCmtDetail(const QVariantMap &data)
{
    Log::info(QStringLiteral("showSimpleCmtDetail called: %1").arg(described(data)));
    const auto novelId = BridgeData::idForKey(data, QStringLiteral("bookId"));
    const auto cmtId = BridgeData::idForKey(data, QStringLiteral("cmtId"));
    // Both ids are checked for presence before they are dereferenced, so the order of these tests
    // matters.
    if (!novelId || !cmtId || *novelId <= 0 || *cmtId <= 0) {
        Log::error(QStringLiteral("showSimpleCmtDetail ignored: its ids are not whole numbers above 0"));
        return;
    }
    AppService::pushScreenNamed(
        HubScreenNames::commentDetail, this,
        {{QStringLiteral("novelId"), *novelId}, {QStringLiteral("cmtId"), *cmtId}, {QStringLiteral("cmtType"), 0}});
}

// Picks the comment that the next reply answers. A message that fails the checks leaves an earlier
// choice and the field's text untouched.
void ManagerNovelCommetViewController::replyCmt(const QVariantMap &data)
{
    Log::info(QStringLiteral("======replyCmt called: %1").arg(described(data)));
    const auto cmtId = BridgeData::idForKey(data, QStringLiteral("replyCmtId"));
    const auto name = BridgeData::textForKey(data, QStringLiteral("replyNickName"));
    if (!cmtId || !name || *cmtId <= 0) {
        Log::error(QStringLiteral("replyCmt ignored: its comment id is not a whole number above 0, or its name no text"));
        return;
    }
    m_replyCmtId = *cmtId;
    if (!m_replyTextField)
        return;
    m_replyTextField->setText(QStringLiteral("@%1\uFF1A").arg(*name));
    // Read back from the field, not taken from the composed string, so that the later comparison
    // is against exactly what the field held before the user typed.
    m_nickName = m_replyTextField->text();
}

// The keyboard goes down first, whatever follows. Empty text ends quietly, and text without a
// chosen comment brings up a tip.
bool ManagerNovelCommetViewController::textFieldShouldReturn()
{
    m_replyTextField->resignFirstResponder();
    Log::info(QStringLiteral("-----  do return ..."));
    const QString text = m_replyTextField->text();
    if (text.isEmpty()) {
        Log::info(QStringLiteral("-------  "));
        return true;
    }
    if (m_nickName.isEmpty()) {
        UIViewControllerHudTips::hud_showTips(this, localText(QStringLiteral("请先点击要回复的评论下的回复按钮.")), 1.0);
        return true;
    }
    // Text equal to the prefix means nothing was written after the name, so nothing is sent.
    // Otherwise the whole text goes out, prefix included.
    if (text == m_nickName || !m_viewModel)
        return true;
    // Shown as written: this text does not follow the language.
    UIViewControllerHudTips::hud_showMessage(this, QStringLiteral("正在发送..."));
    // The outcome is not known here; it arrives in onLoad, which also takes down the progress
    // message.
    m_viewModel->replayCmt(m_replyCmtId, text);
    return true;
}

// The signal carries other results of the model too, so everything but a reply's outcome is passed
// over before the progress display is touched. A missing code reads as 0 and counts as failure.
void ManagerNovelCommetViewController::onLoad(const QVariantMap &event)
{
    if (event.value(QStringLiteral("type")).toLongLong() != ManagerNovelViewModel::CommentReplied)
        return;
    UIViewControllerHudTips::hud_hide(this);
    if (event.value(QStringLiteral("code")).toLongLong() == 1) {
        UIViewControllerHudTips::hud_showTips(this, localText(QStringLiteral("回复成功")), 1.0);
        m_webView->reload();
        // Id, text and prefix are cleared together, so another reply needs a new choice on the
        // page. After a failure all three stay, and pressing return sends the same reply again.
        m_replyCmtId = 0;
        m_replyTextField->setText(QString());
        m_nickName.clear();
        return;
    }
    const QVariant msg = event.value(QStringLiteral("msg"));
    if (!msg.isNull())
        UIViewControllerHudTips::hud_showTips(this, localText(msg.toString()), 1.0);
}

bool ManagerNovelCommetViewController::pullToRefreshShouldStartLoading(platform::PullToRefreshView *)
{
    return true;
}

// Goes by the stored index and calls the loaders directly, since selectSegment would ignore an
// unchanged segment. The refresh state is ended by the web view's loadFinished.
void ManagerNovelCommetViewController::pullToRefreshDidStartLoading(platform::PullToRefreshView *)
{
    if (m_currentIndex == 1)
        loadTopComment();
    else
        loadAllComment();
}

bool ManagerNovelCommetViewController::loadMoreShouldStartLoading(OPHLoadMore *)
{
    return false;
}

// Nothing is loaded, but a given completion is still called so that its caller is not left
// waiting.
void ManagerNovelCommetViewController::loadMoreDidStartLoading(OPHLoadMore *, LoadMoreCompletion completion)
{
    if (completion)
        completion(true);
}
