#pragma once
// One page of the novel reader on screen: the page's text (pictures included) in a text
// area of the page's layout size, an optional decorator (title on top; clock, battery
// and progress at the bottom; split lines between the halves of a spread), the purchase
// panel over a VIP chapter still to be paid for, and the purchase itself. Main thread.

#include "data/api/HttpClientProtocol.h"
#include "platform/Lifetime.h"
#include "platform/ViewController.h"
#include "platform/reactive/Signal.h"
#include "reader/engine/pages/PageBars.h"
#include "reader/engine/pages/SinglePagerVieModel.h"

#include <QTime>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class BatteryView;
class Button;
class Label;
class View;
} // namespace platform
class Configurationer;
class ImageTextAttachment;
class NovelOrderVIPPostClient;
class PageTextView;
class QKImageView;
class VipTipsView;

class SinglePagerViewController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    static constexpr int kNotEnoughMoneyAlertTag = 222;
    // Between two looks at a picture being downloaded.
    static constexpr std::chrono::milliseconds kPictureCheckInterval{200};
    static constexpr std::chrono::seconds kClockInterval{2};
    // The text area's inset from the page's edges (the top and bottom hold the decorator).
    static constexpr qreal kSideMargin = 10;
    static constexpr qreal kTopMargin = 30;
    static constexpr qreal kBottomMargin = 22;

    // Null for a null page model.
    static SinglePagerViewController *instanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model);
    static SinglePagerViewController *hideDecoratorInstanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model);
    static SinglePagerViewController *noDecoratorInstanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model);
    // A page without decorator for a scrolling pager, as the one above; no mode uses it.
    static SinglePagerViewController *scrollAbleInstanceWithViewModel(std::unique_ptr<SinglePagerVieModel> model);

    // The text area for pages of a screen of `screenSize`.
    static QSizeF textLayoutSize(QSizeF screenSize);

    SinglePagerViewController(std::unique_ptr<SinglePagerVieModel> model, bool hideDecorator, bool noDecorator,
                              Configurationer &configurationer);
    ~SinglePagerViewController() override;

    SinglePagerVieModel &singlePagerVieModel() const { return *m_model; }
    bool hideDecorator() const { return m_hideDecorator; }
    bool noDecorator() const { return m_noDecorator; }

    // A new page in place of the shown one (a rebuilt page of the same chapter): its
    // text, labels and purchase panel, the text scrolled back to the top.
    void updatePage(std::unique_ptr<SinglePagerVieModel> model);
    // Builds the page again once its chapter's full text is stored (after a purchase);
    // the page-turn mode installs it. Without it the page stays as it is.
    void setPageRebuilder(std::function<std::unique_ptr<SinglePagerVieModel>(const SinglePagerVieModel &)> rebuilder)
    {
        m_rebuilder = std::move(rebuilder);
    }

    // What the retry button of a page whose chapter text failed does; the page-turn mode
    // installs it. Without it the button is not shown.
    void setRetryHandler(std::function<void(qint64 articleId)> handler);
    static const QString kRetryTitle;

    void updateTime();
    bool hasClockTimer() const { return m_clockRunning; }

    // The purchase.
    void loadVIPTips();
    void buyArticle(qint64 chapterId, bool autoBuy, bool all);
    void shwoNotEnoughtMoneyAlert(bool all);
    void toBuyArticle(qint64 chapterId, bool all, bool autoBuy);
    void toBuyMoreCoin();
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // Pictures.
    void getTextAttachment();
    void starDoCheckTask();
    void doCheckTextAttackment();
    void clearTimer();
    bool hasPictureCheck() const { return m_checkRunning; }
    void handleTapOnTextAttachment(const std::shared_ptr<ImageTextAttachment> &attachment, int index);
    void viewImages(const QImage &image);

    PageTextView *mainTextView() const { return m_mainTextView; }
    platform::Label *titleLabel() const { return m_bars.title; }
    platform::Label *timeLabel() const { return m_bars.time; }
    platform::Label *percentLabel() const { return m_bars.percent; }
    platform::View *bottomContainerView() const { return m_bars.bottom; }
    platform::BatteryView *battery() const { return m_bars.battery; }
    platform::View *splitLineViewLeft() const { return m_splitLineViewLeft; }
    platform::View *splitLineViewRight() const { return m_splitLineViewRight; }
    VipTipsView *vipTipsView() const { return m_vipTipsView; }
    // Shown on a page whose chapter text failed.
    platform::Button *retryButton() const { return m_retryButton; }
    QKImageView *imageViewer() const;

    // What the clock shows: "hh:mm" on a 12-hour clock without a day-period mark.
    static QString clockText(const QTime &time);

    // Stops the clock and the picture check (a page shown again keeps its clock off).
    void viewDidDisappear(bool animated) override;

protected:
    void viewDidLoad() override;
    // The decorator follows the page's bounds: a spread narrows a page to half the width.
    void viewDidLayoutSubviews() override;

private:
    void layoutPage();
    void showContent();
    void applyDecorator();
    void applyBackground();
    void applyRetry();
    void stopClock();
    void scheduleClock();
    void schedulePictureCheck();
    void onNetworkChanged();
    void onChapterText(const QVariantMap &userInfo);
    void endPurchaseHuds(const QString &message);
    // Pushes the screen the hub has under `name` (an area above installs it).
    void pushNamed(const QString &name);

    std::unique_ptr<SinglePagerVieModel> m_model;
    bool m_hideDecorator = false;
    bool m_noDecorator = false;
    Configurationer &m_configurationer;
    std::function<std::unique_ptr<SinglePagerVieModel>(const SinglePagerVieModel &)> m_rebuilder;
    std::function<void(qint64)> m_retry;

    PageTextView *m_mainTextView = nullptr;
    PageBars m_bars;
    platform::View *m_splitLineViewLeft = nullptr;
    platform::View *m_splitLineViewRight = nullptr;
    VipTipsView *m_vipTipsView = nullptr;
    platform::Button *m_retryButton = nullptr;
    std::unique_ptr<NovelOrderVIPPostClient> m_novelOrderVIPPostClient;

    struct Picture {
        std::shared_ptr<ImageTextAttachment> attachment;
        int index = 0;
    };
    QList<Picture> m_textAttachmentList;

    bool m_clockRunning = false;
    bool m_checkRunning = false;
    // Moves on whenever a timer stops, so a tick already scheduled does nothing.
    quint64 m_clockGeneration = 0;
    quint64 m_checkGeneration = 0;
    // The chapter whose full text a paid order is waiting for; 0 when none.
    qint64 m_awaitingChapter = 0;
    platform::reactive::Disposable m_colorBinding;
    platform::Lifetime m_lifetime;
};
