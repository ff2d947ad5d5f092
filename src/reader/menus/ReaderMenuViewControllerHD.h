#pragma once
// The tablet form of the reader's common menu: the phone menu's bars, centre and board
// slot, with the tablet's 64-point bottom bar. Its settings board lies inline in the
// slot (277 high, full width) and stays until the settings button is deselected. The
// directory and the download button open the catalogue panel over the whole menu (on
// its directory or download tab) and the comments the comment panel, instead of
// pushing pages; one of each at a time. The panel shows the novel as it is stored on the
// device (the reader's own book when nothing stores it), and the detail page is not
// offered for a local book.

#include "reader/menus/CategoryMainViewController.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "shell/HubPanelHost.h"

#include <QPointer>

class ReaderMenuViewControllerHD : public ReaderMenuViewController,
                                   public CategoryMainViewControllerDelegate,
                                   public PanelHost {
    Q_OBJECT
public:
    static ReaderMenuViewControllerHD *instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel);
    explicit ReaderMenuViewControllerHD(std::shared_ptr<ReaderViewModel> viewModel);
    ~ReaderMenuViewControllerHD() override;

    CategoryMainViewController *categoryMainVC() const { return m_categoryMainVC; }
    platform::ViewController *simpleCmtVC() const { return m_simpleCmtVC; }

    void openCategory() override;
    void openComment() override;
    void openDownload() override;
    void openBookDetail() override;
    void openSettingVC() override;
    void openCategoryViewController(int tab);
    void openSimpleCmtViewController();
    void CategoryMainViewControllerDelegateClosePress() override;
    // The comment panel's close press; the panel, made by name, reaches it as its host.
    void SimpleCmtControllerHDDelegateClosePress();
    void closePanel(QObject *panel) override;

protected:
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    BottomActionMenuBar *makeBottomBar(QWidget *parent) override;

private:
    void layOver(platform::ViewController *panel);

    QPointer<CategoryMainViewController> m_categoryMainVC;
    QPointer<platform::ViewController> m_simpleCmtVC;
    QPointer<platform::View> m_settingBoard;
};
