#include "reader/menus/CategoryMainViewController.h"

#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "reader/menus/BookmarkViewController.h"
#include "reader/menus/CatalogueTabs.h"
#include "reader/menus/DirViewController.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "shell/AppService.h"
#include "shell/HubPanelHost.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

namespace {
const QColor kLine(204, 204, 204);
constexpr qreal kPackUpSide = 44;
constexpr qreal kStatusBand = 20;
} // namespace

CategoryMainViewController::CategoryMainViewController(const QVariantMap &novel, bool showInRight, int selectIndex)
    : m_novelDetail(novel), m_showInRight(showInRight), m_segmentSelectType(selectIndex)
{
}

CategoryMainViewController::~CategoryMainViewController() = default;

QStringList CategoryMainViewController::tabNames() const
{
    QStringList names{QStringLiteral("目录"), QStringLiteral("书签")};
    if (!m_book || !m_book->isLocal())
        names << QStringLiteral("下载");
    for (QString &name : names)
        name = localText(name);
    return names;
}

void CategoryMainViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    platform::View *root = view();
    root->setBackgroundColor(Qt::transparent);
    m_dimView = new platform::View(root);
    m_dimView->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5));
    m_dimView->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { closeButtonPress(); }, m_dimView));
    m_showContentView = new platform::View(root);
    m_showContentView->setBackgroundColor(Qt::white);
    m_showContentHeaderView = new platform::View(m_showContentView);
    m_showContentHeaderView->setBackgroundColor(QColor(248, 248, 248));
    m_showContentContentView = new platform::View(m_showContentView);
    m_packUpBtn = new platform::Button(m_showContentHeaderView);
    m_packUpBtn->setTitle(QStringLiteral("›"));
    m_packUpBtn->setTitleColor(Palette::brandRed);
    m_packUpBtn->setTitleFont(QFont(QString(), 28));
    connect(m_packUpBtn, &platform::Button::touchUpInside, this, [this] { closeButtonPress(); });
    myInit();
    viewDidLayoutSubviews();
}

void CategoryMainViewController::myInit()
{
    createHeadNavBar();
    m_tabs = std::make_unique<CatalogueTabs>(this, m_showContentContentView);
    m_dirViewController = DirViewController::instance();
    m_dirViewController->setBook(m_book);
    m_dirViewController->setFromVC(m_fromVC);
    m_dirViewController->setReadViewModel(m_readViewModel);
    m_tabs->add(m_dirViewController);
    m_bookmarkViewController = BookmarkViewController::instance();
    m_bookmarkViewController->setFromVC(m_fromVC);
    m_bookmarkViewController->setReadViewModel(m_readViewModel);
    m_bookmarkViewController->setBook(m_book);
    m_tabs->add(m_bookmarkViewController);
    if (m_book && !m_book->isLocal()) {
        QVariantMap arguments = ReaderMenuScreens::argumentsFor(*m_book);
        arguments.insert(QStringLiteral("fromVC"), QVariant::fromValue<QObject *>(m_fromVC.data()));
        m_downLoadViewController = AppService::screenNamed(HubScreenNames::tabletNovelDownload, arguments);
        // Until the download area is built the tab shows an empty page.
        if (!m_downLoadViewController)
            m_downLoadViewController = new platform::ViewController;
        m_tabs->add(m_downLoadViewController);
    }
    changeSegmentSelectType(m_segmentSelectType);
}

void CategoryMainViewController::createHeadNavBar()
{
    m_segmentView = ZRSegmentView::scrollWithFrame(QRectF(0, kStatusBand, 300, kHeadHeight - kStatusBand), {}, tabNames(),
                                                   m_showContentHeaderView);
    m_segmentView->setXl_splitColor(kLine);
    m_segmentView->setXl_bottomSliderColor(kLine);
    m_segmentView->setXl_sliderColor(Palette::brandRed);
    m_segmentView->setXl_buttonFont(17);
    m_segmentView->setXl_splitWidth(1);
    m_segmentView->setXl_splitHeight(14);
    m_segmentView->setXl_bottonLineHeight(1);
    m_segmentView->setXl_buttonColorSelected(Palette::brandRed);
    m_segmentView->setXl_buttonColorNormal(Qt::black);
    m_segmentView->setSelectBtnIndex(m_segmentSelectType);
    m_segmentView->addAll();
    if (m_segmentView->xl_bottomSliderBackImageView())
        m_segmentView->xl_bottomSliderBackImageView()->setBackgroundColor(Qt::transparent);
    m_segmentView->setDelegate(this);
    m_segmentView->raise();
}

void CategoryMainViewController::viewDidLayoutSubviews()
{
    if (!m_showContentView)
        return;
    const QRectF box = view()->bounds();
    const qreal width = box.width() / 2;
    const QRectF panel(m_showInRight ? box.width() - width : 0, 0, width, box.height());
    m_showContentView->setFrame(panel);
    m_dimView->setFrame(QRectF(m_showInRight ? 0 : width, 0, box.width() - width, box.height()));
    m_showContentHeaderView->setFrame(QRectF(0, 0, width, kHeadHeight));
    // The head's white runs up under the status bar; the tab bar and the button keep below its band.
    m_packUpBtn->setFrame(QRectF(width - kPackUpSide, kStatusBand, kPackUpSide, kPackUpSide));
    m_segmentView->setFrame(QRectF(0, kStatusBand, qMax<qreal>(0, width - kPackUpSide), kHeadHeight - kStatusBand));
    m_showContentContentView->setFrame(QRectF(0, kHeadHeight, width, qMax<qreal>(0, box.height() - kHeadHeight)));
}

QList<platform::ViewController *> CategoryMainViewController::appearanceChildren() const
{
    if (m_tabs && m_tabs->shown())
        return {m_tabs->shown()};
    return {};
}

void CategoryMainViewController::closeButtonPress()
{
    if (m_delegate)
        m_delegate->CategoryMainViewControllerDelegateClosePress();
    else if (auto *host = dynamic_cast<PanelHost *>(m_host.data()))
        host->closePanel(this);
}

void CategoryMainViewController::changeSegmentSelectType(int index)
{
    if (index < 0 || index >= m_tabs->count())
        return;
    m_segmentSelectType = index;
    m_tabs->show(index);
}

void CategoryMainViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (m_tabs->tab(int(tag)) != m_tabs->shown())
        changeSegmentSelectType(int(tag));
}
