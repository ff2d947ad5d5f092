#include "social/composer/PublicDynamicViewController.h"

#include "foundation/lists/ListDecorations.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "social/composer/PublicDynamicFacialView.h"
#include "social/composer/PublicDynamicForwardCells.h"
#include "social/composer/PublicDynamicImagesTableViewCell.h"
#include "social/composer/PublicDynamicImagesTableViewCellViewModel.h"
#include "social/composer/PublicDynamicSearchBuddyViewController.h"
#include "social/composer/PublicDynamicToolView.h"
#include "social/composer/PublicDynamicToolViewModel.h"
#include "social/composer/PublicDynamicViewModel.h"

#include <QEvent>
#include <QPlainTextEdit>

using platform::ImagePickerController;

namespace {
constexpr double kLayoutSeconds = 1.0;
constexpr qreal kHeaderHeight = 10;
constexpr qreal kFooterHeight = 1;

} // namespace

QString PublicDynamicViewController::sampleContent()
{
    return QStringLiteral("contentcontentcon tent content ").repeated(17);
}

PublicDynamicViewController::PublicDynamicViewController(quint64 publicDynamicType, KeyValueService *store, QObject *parent)
    : ZRBaseViewController(parent),
      m_publicDynamicType(publicDynamicType),
      m_store(store),
      m_pdViewModel(std::make_unique<PublicDynamicViewModel>()),
      m_pdToolViewModel(std::make_unique<PublicDynamicToolViewModel>(publicDynamicType == Forward ? 1 : 0)),
      m_pdImageCellViewModel(std::make_unique<PublicDynamicImagesTableViewCellViewModel>())
{
}

PublicDynamicViewController::~PublicDynamicViewController()
{
    stopObservingKeyboard();
    // The text view's editor loses the focus as it is destroyed, when the view is half
    // gone: the filter must not hear that.
    if (m_inputTextView)
        m_inputTextView->editor()->removeEventFilter(this);
    // The single rows belong to the screen: those the table holds go with it, those it
    // has let go of (scrolled out) are deleted here.
    const QList<QWidget *> rows{m_inputTextTableViewCell, m_imagesTableViewCell, m_transTableViewCell,
                                m_selectCmtTableViewCell};
    for (QWidget *row : rows)
        if (row && !row->parentWidget())
            delete row;
}

platform::TextView *PublicDynamicViewController::inputTextView() const
{
    return m_inputTextView;
}

PublicDynamicImagesTableViewCell *PublicDynamicViewController::imagesTableViewCell() const
{
    return m_imagesTableViewCell;
}

PublicDynamicTransTableViewCell *PublicDynamicViewController::transTableViewCell() const
{
    return m_transTableViewCell;
}

PublicDynamicSelectCmtTableViewCell *PublicDynamicViewController::selectCmtTableViewCell() const
{
    return m_selectCmtTableViewCell;
}

platform::AlertView *PublicDynamicViewController::imageActionSheet() const
{
    return m_imageActionSheet;
}

void PublicDynamicViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    contentView()->hide();
    addRightBarTextButtonItem(localText(QStringLiteral("发送")));
    navTitleLabel()->setText(localText(QStringLiteral("发动态")));
    view()->setBackgroundColor(Palette::pageGrey);

    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, view());
    m_tableView->setBackgroundColor(Palette::pageGrey);

    m_inputTextTableViewCell = new platform::TableViewCell;
    m_inputTextTableViewCell->setSeparatorColor(Qt::transparent);
    m_inputTextView = new platform::TextView;
    m_inputTextView->setPlaceholder(QStringLiteral("请输入您的内容"));
    m_inputTextView->setFont(AppFont::hyQiHei(14));
    m_inputTextView->setFrame(QRectF(10, 5, ZRBaseViewController::screenWidth() - 20, kTextRowHeight - 10));
    m_inputTextTableViewCell->contentView()->addSubview(m_inputTextView);
    m_inputTextView->editor()->installEventFilter(this);

    m_toolbarBGView = new platform::View(view());
    m_facialBGView = new platform::View(view());
    m_facialView = new PublicDynamicFacialView(m_pdViewModel.get());
    m_facialBGView->addSubview(m_facialView);
    m_toolView = new PublicDynamicToolView(m_pdToolViewModel.get());
    m_toolbarBGView->addSubview(m_toolView);

    initTableViewCell();
    myInitSingal();
    viewDidLayoutSubviews();
}

void PublicDynamicViewController::initTableViewCell()
{
    m_tableView->registerHeaderFooterClass<MediaSpaceTableViewFooterView>(kHeaderFooterIdentifier);
    m_tableView->registerClass<platform::TableViewCell>(kCommonCellIdentifier);
    m_tableView->setEstimatedRowHeight(50);
    m_tableView->setRowHeight(platform::TableView::automaticDimension);
    if (m_publicDynamicType == Forward) {
        if (!m_transTableViewCell) {
            m_transTableViewCell = new PublicDynamicTransTableViewCell;
            m_transTableViewCell->setBackgroundColor(Qt::white);
        }
        if (!m_selectCmtTableViewCell) {
            m_selectCmtTableViewCell = new PublicDynamicSelectCmtTableViewCell;
            m_selectCmtTableViewCell->setBackgroundColor(Qt::white);
        }
    } else if (!m_imagesTableViewCell) {
        // The hairline under the text starts where the picture grid below it does.
        m_inputTextTableViewCell->setSeparatorInset(QMarginsF(PublicDynamicImagesTableViewCell::kSideInset, 0, 0, 0));
        m_imagesTableViewCell = new PublicDynamicImagesTableViewCell;
        m_imagesTableViewCell->setBackgroundColor(Qt::white);
        m_imagesTableViewCell->configCellData(m_pdImageCellViewModel.get());
    }
    for (platform::TableViewCell *loaded : std::initializer_list<platform::TableViewCell *>{
             m_imagesTableViewCell, m_transTableViewCell, m_selectCmtTableViewCell})
        if (loaded)
            loaded->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    // The table lets go of a row on every reload; these rows are the screen's and stay.
    const QList<platform::View *> rows{m_inputTextTableViewCell, m_imagesTableViewCell, m_transTableViewCell,
                                       m_selectCmtTableViewCell};
    for (platform::View *row : rows)
        if (row)
            row->setKeptWhenRemoved(true);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void PublicDynamicViewController::myInitSingal()
{
    QPointer<PublicDynamicViewController> self(this);
    m_pdViewModel->contentChangeSingal()
        .subscribe([self](const QVariant &) {
            if (self)
                self->m_inputTextView->setText(self->m_pdViewModel->contentString());
        })
        .disposedWith(this);
    m_pdImageCellViewModel->imageChangeSignal()
        .subscribe([self](const QVariant &) {
            if (!self)
                return;
            self->m_tableView->reloadData();
        })
        .disposedWith(this);
    m_pdViewModel->keyboadTypeSignal()
        .subscribe([self](qint64) {
            // Before the first layout there is nothing to move from.
            if (self)
                self->layoutBottomGroup(!self->m_toolbarBGView->frame().isEmpty());
        })
        .disposedWith(this);
    m_pdImageCellViewModel->selectImageSignal()
        .subscribe([self](const QVariant &) {
            if (self)
                self->showImageActionSheet();
        })
        .disposedWith(this);
    m_pdToolViewModel->facialBtnSignal()
        .subscribe([self](const QVariant &selected) {
            if (!self)
                return;
            if (selected.toBool()) {
                self->m_inputTextView->resignFirstResponder();
                self->m_pdViewModel->changeKeyboadType(PublicDynamicViewModel::Facial);
            } else {
                self->m_inputTextView->becomeFirstResponder();
                self->m_pdViewModel->changeKeyboadType(PublicDynamicViewModel::System);
            }
        })
        .disposedWith(this);
    m_pdToolViewModel->imageBtnSignal()
        .subscribe([self](const QVariant &) {
            if (!self)
                return;
            self->m_pdViewModel->changeKeyboadType(PublicDynamicViewModel::None);
            self->m_inputTextView->resignFirstResponder();
            self->showImageActionSheet();
        })
        .disposedWith(this);
    m_pdToolViewModel->aboutBtnSignal()
        .subscribe([self](const QVariant &) {
            if (!self)
                return;
            self->m_pdViewModel->changeKeyboadType(PublicDynamicViewModel::None);
            self->m_inputTextView->resignFirstResponder();
            self->showAboutViewController();
        })
        .disposedWith(this);
}

void PublicDynamicViewController::navBarRightBtnOnClicked(platform::Button *)
{
}

void PublicDynamicViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // Only a new size moves the group at once; otherwise a running move goes on.
    if (!m_tableView || view()->frame().size() == m_laidOutSize)
        return;
    m_laidOutSize = view()->frame().size();
    contentView()->hide();
    layoutBottomGroup(false);
}

void PublicDynamicViewController::layoutBottomGroup(bool animated)
{
    switch (m_pdViewModel->keyboadType()) {
    case PublicDynamicViewModel::Facial: m_keyboadBottonSpace = 0; break;
    case PublicDynamicViewModel::System: m_keyboadBottonSpace = m_keyboadHeight - kFacialHeight; break;
    default: m_keyboadBottonSpace = -kFacialHeight; break;
    }
    const QRectF bounds = view()->bounds();
    const qreal facialTop = bounds.height() - m_keyboadBottonSpace - kFacialHeight;
    const QRectF toolbarFrame(0, facialTop - kToolbarHeight, bounds.width(), kToolbarHeight);
    const QRectF facialFrame(0, facialTop, bounds.width(), kFacialHeight);
    // The stand-in keyboard draws nothing; the panel is what it would cover.
    m_facialBGView->setHidden(m_pdViewModel->keyboadType() == PublicDynamicViewModel::System);
    m_tableView->setFrame(QRectF(0, naviH, bounds.width(), std::max<qreal>(toolbarFrame.top() - naviH, 0)));
    if (animated) {
        platform::Animation animation(kLayoutSeconds);
        animation.frame(m_toolbarBGView, toolbarFrame).frame(m_facialBGView, facialFrame);
        animation.start();
    } else {
        m_toolbarBGView->setFrame(toolbarFrame);
        m_facialBGView->setFrame(facialFrame);
    }
    m_toolView->setFrame(QRectF(QPointF(), toolbarFrame.size()));
    m_facialView->setFrame(QRectF(QPointF(), facialFrame.size()));
}

void PublicDynamicViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    if (m_observingKeyboard)
        return;
    m_observingKeyboard = true;
    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::Keyboard::willShowNotification,
                       [this](const platform::Notification &notification) { keyboardWillShow(notification); });
    center.addObserver(this, platform::Keyboard::didShowNotification,
                       [this](const platform::Notification &) { m_toolView->setCellBtnSelect(0, false); });
    center.addObserver(this, platform::Keyboard::didHideNotification,
                       [this](const platform::Notification &) { m_toolView->setCellBtnSelect(0, true); });
}

void PublicDynamicViewController::viewDidDisappear(bool animated)
{
    ZRBaseViewController::viewDidDisappear(animated);
    stopObservingKeyboard();
}

void PublicDynamicViewController::stopObservingKeyboard()
{
    if (!m_observingKeyboard)
        return;
    m_observingKeyboard = false;
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void PublicDynamicViewController::keyboardWillShow(const platform::Notification &notification)
{
    m_keyboadHeight = notification.userInfo.value(QStringLiteral("frame")).toRectF().height();
    m_pdViewModel->changeKeyboadType(PublicDynamicViewModel::System);
}

bool PublicDynamicViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_inputTextView && watched == m_inputTextView->editor() && event->type() == QEvent::FocusOut)
        m_pdViewModel->reSetContentString(m_inputTextView->text());
    return ZRBaseViewController::eventFilter(watched, event);
}

int PublicDynamicViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_publicDynamicType == Forward ? 3 : 2;
}

platform::TableViewCell *PublicDynamicViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                            const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = nullptr;
    if (indexPath.row == 0)
        cell = m_inputTextTableViewCell;
    else if (indexPath.row == 1 && m_publicDynamicType == Forward)
        cell = m_transTableViewCell;
    else if (indexPath.row == 1)
        cell = m_imagesTableViewCell;
    else if (indexPath.row == 2 && m_publicDynamicType == Forward)
        cell = m_selectCmtTableViewCell;
    if (!cell) {
        cell = tableView->dequeueReusableCell(kCommonCellIdentifier, indexPath);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    if (indexPath.row == 1 && m_transTableViewCell && cell == m_transTableViewCell)
        m_transTableViewCell->configCellData(kSampleName, sampleContent());
    return cell;
}

qreal PublicDynamicViewController::transRowHeight()
{
    if (!m_transTableViewCell)
        return 44;
    if (m_transTableViewCell->getCellHeight() == 0) {
        m_transTableViewCell->configCellData(kSampleName, sampleContent());
        const qreal fitted = m_transTableViewCell->fittingHeight(ZRBaseViewController::screenWidth());
        m_transTableViewCell->setCellHeight(std::max<qreal>(fitted + 1, 44));
    }
    return m_transTableViewCell->getCellHeight();
}

qreal PublicDynamicViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    if (indexPath.row == 0)
        return kTextRowHeight;
    if (indexPath.row == 1 && m_publicDynamicType == Forward)
        return transRowHeight();
    if (indexPath.row == 1 && m_imagesTableViewCell)
        return m_imagesTableViewCell->getCellHeight();
    if (indexPath.row == 2 && m_publicDynamicType == Forward) {
        const qreal left = ZRBaseViewController::screenSize().height() - naviH - kHeaderHeight - kTextRowHeight
                           - transRowHeight() - 44;
        return std::max<qreal>(left, 30);
    }
    return kTextRowHeight;
}

qreal PublicDynamicViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return kHeaderHeight;
}

qreal PublicDynamicViewController::heightForFooterInSection(platform::TableView *, int)
{
    return kFooterHeight;
}

platform::View *PublicDynamicViewController::viewForHeaderInSection(platform::TableView *tableView, int)
{
    auto *header = static_cast<MediaSpaceTableViewFooterView *>(
        tableView->dequeueReusableHeaderFooterView(kHeaderFooterIdentifier));
    header->headLineImageView()->setHidden(true);
    header->footerLineImageView()->setHidden(false);
    header->contentView()->setBackgroundColor(Palette::bandGrey);
    return header;
}

platform::View *PublicDynamicViewController::viewForFooterInSection(platform::TableView *tableView, int)
{
    auto *footer = static_cast<MediaSpaceTableViewFooterView *>(
        tableView->dequeueReusableHeaderFooterView(kHeaderFooterIdentifier));
    footer->headLineImageView()->setHidden(false);
    footer->footerLineImageView()->setHidden(true);
    footer->contentView()->setBackgroundColor(Qt::transparent);
    return footer;
}

void PublicDynamicViewController::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
}

void PublicDynamicViewController::showImageActionSheet()
{
    auto *sheet = platform::AlertView::actionSheet(localText(QStringLiteral("图片来源")), localText(QStringLiteral("取消")),
                                                   localText(QStringLiteral("拍照")), {localText(QStringLiteral("图库"))});
    sheet->setHandler([self = QPointer<PublicDynamicViewController>(this)](platform::AlertView *, int index) {
        if (self)
            self->imageSourceChosen(index);
    });
    m_imageActionSheet = sheet;
    sheet->show();
}

void PublicDynamicViewController::imageSourceChosen(int buttonIndex)
{
    ImagePickerController::SourceType source;
    QString missing;
    if (buttonIndex == 0) {
        source = ImagePickerController::SourceType::Camera;
        missing = QStringLiteral("你的设备不支持拍照");
    } else if (buttonIndex == 1) {
        source = ImagePickerController::SourceType::PhotoLibrary;
        missing = QStringLiteral("你的设备不支持图库");
    } else {
        return;
    }
    if (!ImagePickerController::isSourceTypeAvailable(source)) {
        platform::AlertView::alert(QStringLiteral("错误提示"), localText(missing), QStringLiteral("确定"), {})->show();
        return;
    }
    auto *picker = new ImagePickerController;
    picker->setSourceType(source);
    if (source == ImagePickerController::SourceType::Camera) {
        const bool front = ImagePickerController::isCameraDeviceAvailable(ImagePickerController::CameraDevice::Front);
        picker->setCameraDevice(front ? ImagePickerController::CameraDevice::Front
                                      : ImagePickerController::CameraDevice::Rear);
    }
    picker->setDelegate(this);
    picker->setParent(this);
    QPointer<ImagePickerController> held(picker);
    platform::Dispatch::mainAsync(this, [this, held] {
        if (held)
            presentViewController(held, true);
    });
}

void PublicDynamicViewController::imagePickerControllerDidFinishPicking(ImagePickerController *picker,
                                                                        const platform::PickedMedia &media)
{
    Log::info(
        QStringLiteral("===========didFinishPickingMediaWithInfo:%1").arg(QString::fromUtf8(picker->metaObject()->className())));
    m_pdImageCellViewModel->addImageToArray(media.originalImage);
    picker->dismissViewController(true);
}

void PublicDynamicViewController::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

void PublicDynamicViewController::showAboutViewController()
{
    if (!navigationController())
        return;
    navigationController()->pushViewController(new PublicDynamicSearchBuddyViewController(m_pdViewModel.get(), m_store), true);
}
