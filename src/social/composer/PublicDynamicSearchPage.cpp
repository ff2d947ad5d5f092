#include "social/composer/PublicDynamicSearchPage.h"

#include "foundation/lists/ListDecorations.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "social/composer/PublicDynamicSearchBuddyViewModel.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>

namespace {
constexpr qreal kNavHeight = 64;
constexpr qreal kSearchHeight = 32;
constexpr qreal kCancelWidth = 50;
constexpr qreal kMessageSeconds = 1.0;

// A grey magnifier, drawn here rather than shipped.
QImage magnifier()
{
    constexpr qreal side = 18;
    const qreal scale = platform::Screen::scale();
    QImage image(QSize(int(side * scale), int(side * scale)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::textLight, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QRectF(2, 2, 10, 10));
    painter.drawLine(QPointF(11, 11), QPointF(16, 16));
    return image;
}
} // namespace

PublicDynamicSearchPage::PublicDynamicSearchPage(PublicDynamicViewModel *composer, KeyValueService *store, QObject *parent)
    : platform::ViewController(parent),
      m_searchBuddyViewModel(std::make_unique<PublicDynamicSearchBuddyViewModel>(store)),
      m_publicDynamicViewModel(composer)
{
}

PublicDynamicSearchPage::~PublicDynamicSearchPage() = default;

void PublicDynamicSearchPage::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    m_navView = new platform::View(view());
    m_searchBGView = new platform::View(m_navView);
    m_searchBtn = new platform::Button(m_searchBGView);
    m_searchTextField = new platform::TextField(QRectF(), m_searchBGView);
    m_cancelBtn = new platform::Button(m_navView);
    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, view());
    initSearchViews();

    registerRows(m_tableView);
    m_tableView->registerHeaderFooterClass<MediaSpaceTableViewFooterView>(footerIdentifier());
    m_tableView->setBackgroundColor(Palette::pageGrey);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setEstimatedRowHeight(44);
    m_tableView->setRowHeight(platform::TableView::automaticDimension);

    const qreal width = platform::Screen::mainBounds().width();
    auto *band = new platform::View(QRectF(0, 0, width, 10));
    band->setBackgroundColor(Palette::bandGrey);
    auto *line = new platform::View(QRectF(0, 10 - hairline(), width, hairline()), band);
    line->setBackgroundColor(Palette::hairline);
    m_tableView->setTableHeaderView(band);
    auto *footer = new platform::View(QRectF(0, 0, width, 0));
    footer->setBackgroundColor(Palette::bandGrey);
    m_tableView->setTableFooterView(footer);

    initSingal();
    reLayoutAllViews(view()->frame().size());
}

void PublicDynamicSearchPage::initSearchViews()
{
    const QString pattern = platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg_hp.png");
    m_navView->setBackgroundColor(QBrush(platform::imageNamed(pattern)));
    m_searchBGView->setBackgroundColor(Qt::white);
    m_searchBGView->layer()->setCornerRadius(16);
    m_searchBGView->layer()->setMasksToBounds(true);
    m_searchBGView->layer()->setBorderWidth(hairline());
    m_searchBGView->layer()->setBorderColor(Qt::transparent);
    m_searchBtn->setImage(magnifier());
    m_searchBtn->setBackgroundColor(Qt::transparent);
    connect(m_searchBtn, &platform::Button::touchUpInside, this, [this] { searchBtnPress(); });

    m_searchTextField->setFont(AppFont::hyQiHei(15));
    m_searchTextField->setPlaceholder(localText(QStringLiteral("搜索")));
    m_searchTextField->setClearButtonEnabled(true);
    connect(m_searchTextField, &platform::TextField::returnPressed, this, [this] { textFieldShouldReturn(); });
    connect(m_searchTextField->lineEdit(), &QLineEdit::textEdited, this, [this] { textFieldDidChange(); });
    // The field's clear button empties it as an edit would; the page then hears the clear.
    if (auto *clear = m_searchTextField->lineEdit()->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction")))
        connect(clear, &QAction::triggered, this, [this] { textFieldShouldClear(); });

    m_cancelBtn->setTitleFont(AppFont::hyQiHei(16));
    m_cancelBtn->setTitle(localText(QStringLiteral("取消")));
    m_cancelBtn->setTitleColor(Qt::white);
    m_cancelBtn->setBackgroundColor(Qt::transparent);
    connect(m_cancelBtn, &platform::Button::touchUpInside, this, [this] { cancelBtnPress(); });
}

void PublicDynamicSearchPage::initSingal()
{
    QPointer<PublicDynamicSearchPage> self(this);
    m_searchBuddyViewModel->reloadDataSignal()
        .subscribe([self](const QString &status) {
            if (!self)
                return;
            if (status == QStringLiteral("200"))
                self->m_tableView->reloadData();
            else
                UIViewControllerHudTips::hud_showMessage(self.data(), status, kMessageSeconds);
        })
        .disposedWith(this);
}

void PublicDynamicSearchPage::viewDidLayoutSubviews()
{
    if (view()->frame().size() != m_laidOutSize)
        reLayoutAllViews(view()->frame().size());
}

void PublicDynamicSearchPage::reLayoutAllViews(const QSizeF &size)
{
    m_laidOutSize = size;
    const qreal width = size.width();
    m_navView->setFrame(QRectF(0, 0, width, kNavHeight));
    const qreal top = 20 + (kNavHeight - 20 - kSearchHeight) / 2;
    m_searchBGView->setFrame(QRectF(10, top, width - 20 - kCancelWidth - 5, kSearchHeight));
    m_searchBtn->setFrame(QRectF(4, 0, kSearchHeight, kSearchHeight));
    m_searchTextField->setFrame(
        QRectF(kSearchHeight + 4, 0, m_searchBGView->frame().width() - kSearchHeight - 14, kSearchHeight));
    m_cancelBtn->setFrame(QRectF(width - kCancelWidth - 5, top, kCancelWidth, kSearchHeight));
    m_tableView->setFrame(QRectF(0, kNavHeight, width, std::max<qreal>(size.height() - kNavHeight, 0)));
    m_tableView->reloadData();
}

void PublicDynamicSearchPage::showEmptyKeyMessage()
{
    UIViewControllerHudTips::hud_showTips(this, localText(QStringLiteral("请输入关键字")), kMessageSeconds);
}

void PublicDynamicSearchPage::searchBtnPress()
{
    if (m_searchTextField->text().isEmpty()) {
        showEmptyKeyMessage();
        return;
    }
    m_searchTextField->resignFirstResponder();
    m_searchBuddyViewModel->changeSearchBuddyStatus(PublicDynamicSearchBuddyViewModel::Results);
}

bool PublicDynamicSearchPage::textFieldShouldReturn()
{
    if (m_searchTextField->text().isEmpty()) {
        showEmptyKeyMessage();
        return false;
    }
    searchBtnPress();
    m_searchBuddyViewModel->changeSearchBuddyStatus(PublicDynamicSearchBuddyViewModel::Results);
    m_tableView->reloadData();
    return true;
}

void PublicDynamicSearchPage::textFieldDidChange()
{
    m_searchBuddyViewModel->changeSearchBuddyStatus(PublicDynamicSearchBuddyViewModel::Results);
}

bool PublicDynamicSearchPage::textFieldShouldClear()
{
    if (!m_searchTextField->text().isEmpty())
        m_searchTextField->setText(QString());
    m_searchBuddyViewModel->changeSearchBuddyStatus(PublicDynamicSearchBuddyViewModel::RecentAndFriends);
    return true;
}

void PublicDynamicSearchPage::cancelBtnPress()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

int PublicDynamicSearchPage::numberOfSectionsInTableView(platform::TableView *)
{
    return m_searchBuddyViewModel->numberOfSections();
}

int PublicDynamicSearchPage::numberOfRowsInSection(platform::TableView *, int section)
{
    return int(m_searchBuddyViewModel->listInSection(section).size());
}

platform::TableViewCell *PublicDynamicSearchPage::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                        const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = rowCell(tableView, indexPath);
    cell->setBackgroundColor(Qt::white);
    cell->contentView()->setBackgroundColor(Qt::white);
    return cell;
}

qreal PublicDynamicSearchPage::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return m_searchBuddyViewModel->searchBuddyStatus() == PublicDynamicSearchBuddyViewModel::Results ? 50 : 40;
}

bool PublicDynamicSearchPage::footerShowsLine(int section) const
{
    return m_searchBuddyViewModel->searchBuddyStatus() == PublicDynamicSearchBuddyViewModel::RecentAndFriends && section == 0;
}

qreal PublicDynamicSearchPage::heightForFooterInSection(platform::TableView *, int section)
{
    return footerShowsLine(section) ? 10 : 0;
}

platform::View *PublicDynamicSearchPage::viewForFooterInSection(platform::TableView *tableView, int section)
{
    auto *footer = static_cast<MediaSpaceTableViewFooterView *>(tableView->dequeueReusableHeaderFooterView(footerIdentifier()));
    footer->footerLineImageView()->setHidden(!footerShowsLine(section));
    return footer;
}

void PublicDynamicSearchPage::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}
