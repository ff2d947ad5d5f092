#pragma once
// The Wi-Fi transfer screen: runs the transfer server while it is on screen and tells
// the user the address and the access code to type into a computer's browser on the
// same network, then shows the name and progress of the file being received. Leaving
// is refused while a file is on its way.

#include "platform/ViewController.h"

#include <memory>

class TransferService;
namespace platform {
class Label;
class View;
struct Notification;
} // namespace platform

class TransferViewController : public platform::ViewController {
    Q_OBJECT
public:
    // A new screen at every call.
    static TransferViewController *sharedInstance();
    explicit TransferViewController(QObject *parent = nullptr);
    ~TransferViewController() override;

    platform::Label *topTitleLable() const { return m_topTitleLable; }
    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *ssidLable() const { return m_ssidLable; }
    platform::Label *tipsLable1() const { return m_tipsLable1; }
    platform::Label *tipsLable2() const { return m_tipsLable2; }
    platform::Label *ipTitle() const { return m_ipTitle; }
    platform::Label *ip() const { return m_ip; }
    platform::Label *codeLable() const { return m_codeLable; }
    platform::View *uploadBg() const { return m_uploadBg; }
    platform::Label *filename() const { return m_filename; }
    platform::Label *percent() const { return m_percent; }
    platform::View *percentProgress() const { return m_percentProgress; }
    platform::View *backButton() const;
    TransferService *transferService() const { return m_transferService.get(); }
    bool isTrnasfering() const { return m_isTrnasfering; }

    void responseNotification(const platform::Notification &notification);
    void exitTransfer();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showAddress();

    std::unique_ptr<TransferService> m_transferService;
    platform::View *m_menuView = nullptr;
    platform::View *m_backButton = nullptr;
    platform::Label *m_topTitleLable = nullptr;
    platform::Label *m_titleLable = nullptr;
    platform::Label *m_ssidLable = nullptr;
    platform::Label *m_tipsLable1 = nullptr;
    platform::Label *m_tipsLable2 = nullptr;
    platform::Label *m_ipTitle = nullptr;
    platform::Label *m_ip = nullptr;
    platform::Label *m_codeLable = nullptr;
    platform::View *m_uploadBg = nullptr;
    platform::Label *m_filename = nullptr;
    platform::Label *m_percent = nullptr;
    platform::View *m_percentProgress = nullptr;
    QString m_address;
    bool m_isTrnasfering = false;
};
