#pragma once
// The phone settings page "系统设置": switches for traditional Chinese, pictures only
// over Wi-Fi and update notices (the last one is sent to the service first and stored
// only once it agreed), the reading history, subscription management, clearing the
// cache with its size, about and rate-us. Every text goes through the interface
// language; switching the language rebuilds the page in it.

#include "platform/ViewController.h"

#include <QVariantMap>

#include <memory>

class SettingViewModel;
namespace platform {
class Label;
class ScrollView;
class Switch;
class View;
} // namespace platform

class SettingViewController : public platform::ViewController {
    Q_OBJECT
public:
    enum Tag {
        TraditionalChinese = 1010,
        PicturesOnlyViaWifi = 1020,
        UpdateNotices = 1025,
        ReadingHistory = 1040,
        ClearCache = 1070,
        SubscriptionManagement = 1080,
        About = 21020,
        RateUs = 21030,
    };
    static constexpr int kClearCacheAlertTag = 9110;

    // One page kept for the process; the Mine page pushes a new one on every visit.
    static SettingViewController *sharedInstance();
    explicit SettingViewController(QObject *parent = nullptr);
    ~SettingViewController() override;

    // Rebuilds both groups from the settings and texts of now.
    void load();
    platform::Switch *switchWithTag(int tag) const;
    platform::View *rowWithTag(int tag) const;
    platform::Label *cacheLable() const { return m_cacheLable; }
    platform::Label *topBarLabel() const { return m_topBarLabel; }
    platform::ScrollView *scrollView() const { return m_scrollView; }

    void switchChageValue(platform::Switch *sender);
    void doSavePushSetting(bool enable);
    // What a tap on the row of that tag does.
    void onTapSV(int tag);
    void onReturnBtnTap();
    // The answer to the clear-cache question: 1 clears.
    void clearCacheAnswered(int buttonIndex);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    platform::View *cellWithRect(const QRectF &frame, int tag, const QString &title, platform::View *parent);
    void pushNamed(const QString &name, const QVariantMap &arguments = {});

    platform::ScrollView *m_scrollView = nullptr;
    platform::Label *m_cacheLable = nullptr;
    platform::Label *m_topBarLabel = nullptr;
    std::unique_ptr<SettingViewModel> m_viewModel;
};
