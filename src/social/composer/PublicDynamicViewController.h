#pragma once
// The phone screen "发动态" on which a user writes a feed post: a text with emoticon
// codes, then either picked pictures (post mode) or a quoted item with the toggle
// "同时评论" (forward mode), and at the bottom a tool bar over the emoticon panel, which
// takes turns with the system keyboard. Sending is not wired: the send button does
// nothing and no request leaves the screen.
//
// The tool bar and the panel sit in one group whose distance from the bottom edge
// follows the keyboard state: 0 shows only the tool bar, 1 the panel under it, 2 the
// tool bar on top of the system keyboard.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/ImagePickerController.h"
#include "platform/TableView.h"

#include <QPointer>

#include <memory>

class KeyValueService;
class PublicDynamicFacialView;
class PublicDynamicImagesTableViewCell;
class PublicDynamicImagesTableViewCellViewModel;
class PublicDynamicSelectCmtTableViewCell;
class PublicDynamicToolView;
class PublicDynamicToolViewModel;
class PublicDynamicTransTableViewCell;
class PublicDynamicViewModel;
namespace platform {
class AlertView;
class TextView;
class View;
struct Notification;
} // namespace platform

class PublicDynamicViewController : public ZRBaseViewController,
                                    private platform::TableViewDataSource,
                                    private platform::TableViewDelegate,
                                    private platform::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    enum PublicDynamicType : quint64 { Post = 0, Forward = 1 };

    static inline const QString kHeaderFooterIdentifier = QStringLiteral(
        "PublicDynamicViewControllerHeaderFooterIndentifier");
    static inline const QString kCommonCellIdentifier = QStringLiteral("CommonCellIdentfier");
    static constexpr qreal kFacialHeight = 170;
    static constexpr qreal kToolbarHeight = 46;
    static constexpr qreal kTextRowHeight = 140;

    // The forward mode's quoted row shows this sample until quoting is wired.
    static inline const QString kSampleName = QStringLiteral("@somebody");
    static QString sampleContent();

    // `store` holds the mention picker's recent contacts (the application's own when none).
    explicit PublicDynamicViewController(quint64 publicDynamicType, KeyValueService *store = nullptr,
                                         QObject *parent = nullptr);
    ~PublicDynamicViewController() override;

    quint64 publicDynamicType() const { return m_publicDynamicType; }
    PublicDynamicViewModel *pdViewModel() const { return m_pdViewModel.get(); }
    PublicDynamicToolViewModel *pdToolViewModel() const { return m_pdToolViewModel.get(); }
    PublicDynamicImagesTableViewCellViewModel *pdImageCellViewModel() const { return m_pdImageCellViewModel.get(); }

    platform::TableView *tableView() const { return m_tableView; }
    platform::TextView *inputTextView() const;
    PublicDynamicImagesTableViewCell *imagesTableViewCell() const;
    PublicDynamicTransTableViewCell *transTableViewCell() const;
    PublicDynamicSelectCmtTableViewCell *selectCmtTableViewCell() const;
    platform::View *facialBGView() const { return m_facialBGView; }
    PublicDynamicFacialView *facialView() const { return m_facialView; }
    platform::View *toolbarBGView() const { return m_toolbarBGView; }
    PublicDynamicToolView *toolView() const { return m_toolView; }
    // The group's distance from the bottom edge for the current state.
    qreal keyboadBottonSpace() const { return m_keyboadBottonSpace; }
    qreal keyboadHeight() const { return m_keyboadHeight; }
    // The picture-source sheet while it is shown.
    platform::AlertView *imageActionSheet() const;

    void navBarRightBtnOnClicked(platform::Button *sender) override;
    void showImageActionSheet();
    void imageSourceChosen(int buttonIndex);
    void showAboutViewController();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initTableViewCell();
    void myInitSingal();
    void layoutBottomGroup(bool animated);
    void keyboardWillShow(const platform::Notification &notification);
    void stopObservingKeyboard();
    qreal transRowHeight();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    void imagePickerControllerDidFinishPicking(platform::ImagePickerController *picker,
                                               const platform::PickedMedia &media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker) override;

    quint64 m_publicDynamicType;
    KeyValueService *m_store;
    std::unique_ptr<PublicDynamicViewModel> m_pdViewModel;
    std::unique_ptr<PublicDynamicToolViewModel> m_pdToolViewModel;
    std::unique_ptr<PublicDynamicImagesTableViewCellViewModel> m_pdImageCellViewModel;

    platform::TableView *m_tableView = nullptr;
    QPointer<platform::TableViewCell> m_inputTextTableViewCell;
    QPointer<platform::TextView> m_inputTextView;
    QPointer<PublicDynamicImagesTableViewCell> m_imagesTableViewCell;
    QPointer<PublicDynamicTransTableViewCell> m_transTableViewCell;
    QPointer<PublicDynamicSelectCmtTableViewCell> m_selectCmtTableViewCell;
    platform::View *m_facialBGView = nullptr;
    PublicDynamicFacialView *m_facialView = nullptr;
    platform::View *m_toolbarBGView = nullptr;
    PublicDynamicToolView *m_toolView = nullptr;
    QPointer<platform::AlertView> m_imageActionSheet;
    qreal m_keyboadBottonSpace = -kFacialHeight;
    qreal m_keyboadHeight = 0;
    bool m_observingKeyboard = false;
    QSizeF m_laidOutSize;
};
