#include "author/phone/MyNovelReviewViewController.h"

#include "author/phone/AuthorLook.h"
#include "author/phone/ManagerNovelCategoryViewController.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/NovelApiManager.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "shell/LocaleService.h"

#include <QPointer>

using namespace std::chrono_literals;

MyNovelReviewViewController *MyNovelReviewViewController::instanceWithNovelId(qint64 novelId, const QString &novelName,
                                                                              qint64 applyStatus)
{
    return new MyNovelReviewViewController(novelId, novelName, applyStatus);
}

MyNovelReviewViewController::MyNovelReviewViewController(qint64 novelId, const QString &novelName, qint64 applyStatus)
    : m_novelId(novelId), m_novelName(novelName), m_managerNovelViewModel(new ManagerNovelViewModel(novelId, novelName, this))
{
    m_managerNovelViewModel->setForReview(1, applyStatus);
    setTitle(localText(QStringLiteral("我的小说")));
    setHidesBottomBarWhenPushed(true);
}

MyNovelReviewViewController::~MyNovelReviewViewController()
{
    // The tab holds the model; it goes first.
    delete m_categoryVC;
}

void MyNovelReviewViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    const AuthorLook::TopBar top = AuthorLook::makeTopBar(view(), QStringLiteral("detail_header_bg.png"),
                                                          QStringLiteral("我的小说"));
    m_topView = top.bar;
    m_backButton = top.backButton;
    m_topTitleLabel = top.titleLabel;
    connect(m_backButton, &platform::Button::touchUpInside, this, [this] { exitVC(); });

    m_containerView = new platform::View(view());
    m_createButton = new platform::Button(view());
    m_createButton->setBackgroundColor(Palette::authorBlue);
    m_createButton->setTitle(localText(QStringLiteral("提交审核")));
    m_createButton->setTitleFont(AuthorLook::font(16));
    m_createButton->setTitleColor(Qt::white);
    m_createButton->setTitleColor(Palette::grey(200), platform::Button::State::Highlighted);
    // A novel under review cannot be submitted again.
    m_createButton->setVisible(m_managerNovelViewModel->reviewStatus().value() != 1);
    connect(m_createButton, &platform::Button::touchUpInside, this, [this] { submitToReview(); });
    viewDidLayoutSubviews();
    loadCategory();
}

void MyNovelReviewViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_containerView)
        return;
    const QSizeF size = view()->frame().size();
    AuthorLook::layoutTopBar({m_topView, m_backButton, m_topTitleLabel}, size.width());
    const bool withButton = m_createButton->isVisibleTo(view());
    const qreal bottom = size.height() - (withButton ? kButtonHeight : 0);
    m_containerView->setFrame(QRectF(0, AuthorLook::kBarHeight, size.width(), bottom - AuthorLook::kBarHeight));
    m_createButton->setFrame(QRectF(0, bottom, size.width(), kButtonHeight));
    if (m_categoryVC && m_categoryVC->isViewLoaded())
        m_categoryVC->view()->setFrame(m_containerView->bounds());
}

QList<platform::ViewController *> MyNovelReviewViewController::appearanceChildren() const
{
    if (m_categoryVC)
        return {m_categoryVC};
    return {};
}

void MyNovelReviewViewController::loadCategory()
{
    if (!m_categoryVC) {
        m_categoryVC = ManagerNovelCategoryViewController::instanceWithViewModel(m_managerNovelViewModel);
        addChildViewController(m_categoryVC);
    }
    m_containerView->addSubview(m_categoryVC->view());
    m_categoryVC->view()->setFrame(m_containerView->bounds());
    m_categoryVC->view()->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
}

void MyNovelReviewViewController::submitToReview()
{
    // The button stays as it is: each tap sends its own application and each answer is
    // handled on its own.
    Log::info(QStringLiteral("novel %1 submitted for review").arg(m_novelId));
    QPointer<MyNovelReviewViewController> self(this);
    NovelApiManager::addNovelApplys(m_novelId)
        .subscribe(
            [self](const ApiResponse &answer) {
                if (!self)
                    return;
                // A refusal inside a 2xx is no application: the page stays and says why.
                if (!answer.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
                    self->refused(answer);
                    return;
                }
                // Shown as written, in either interface language.
                UIViewControllerHudTips::hud_showNormalTips(self, QStringLiteral("提交成功，等待审核。"));
                platform::MainClock::after(
                    500ms,
                    [self] {
                        if (self)
                            self->exitVC();
                    },
                    self);
            },
            [self](const platform::reactive::Error &error) {
                if (!self)
                    return;
                Log::error(
                    QStringLiteral("novel %1 not submitted: %2 %3").arg(self->m_novelId).arg(error.domain).arg(error.code));
                const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error);
                if (answer && ApiEnvelope::status(*answer).contains(QStringLiteral("msg"))) {
                    self->refused(*answer);
                    return;
                }
                UIViewControllerHudTips::hud_showNormalTips(self, error.localizedDescription());
            })
        .disposedWith(this);
}

void MyNovelReviewViewController::refused(const ApiResponse &answer)
{
    platform::AlertView::alert(localText(QStringLiteral("出错了")),
                               localText(answer.verdict(AnswerRule::EnvelopeElseHttpStatus).failureText()),
                               QStringLiteral("确定"), {})
        ->show();
}

void MyNovelReviewViewController::exitVC()
{
    // Only while this page is on top: a second close (two submissions both accepted)
    // while the first pop is still on its way must not pop the page under it.
    platform::NavigationController *stack = navigationController();
    if (stack && stack->topViewController() == this)
        stack->popViewController(true);
}
