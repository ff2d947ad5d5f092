#include "library/search/SearchPageBase.h"

#include "data/api/HttpClientResponse.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

const QString kKeywordCell = QStringLiteral("SearchViewControllerTableViewCellIndentifier");
constexpr qreal kFooterHeight = 64;
const QColor kBackground = Palette::screenGrey;

} // namespace

SearchPageBase::SearchPageBase(SearchViewModel::Scope scope) : m_viewModel(std::make_unique<SearchViewModel>(scope, this))
{
    setTitle(localText("搜索"));
}

SearchPageBase::~SearchPageBase() = default;

void SearchPageBase::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(kBackground);

    m_navView = new platform::View;
    m_navView->setBackgroundColor(QBrush(platform::imageNamed(
        platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png"))));
    view()->addSubview(m_navView);

    m_searchBGView = new platform::View;
    m_searchBGView->setBackgroundColor(Qt::white);
    m_searchBGView->layer()->setCornerRadius(6);
    m_searchBGView->layer()->setBorderWidth(hairline());
    m_searchBGView->layer()->setBorderColor(Qt::transparent);
    m_navView->addSubview(m_searchBGView);

    m_searchBtn = new platform::Button;
    m_searchBtn->setImage(platform::imageNamed(QStringLiteral("search_field_icon.png")));
    m_searchBGView->addSubview(m_searchBtn);

    m_searchTextField = new platform::TextField;
    m_searchTextField->setFont(AppFont::hyQiHei(15));
    m_searchTextField->setPlaceholder(localText("搜索"));
    m_searchTextField->setClearButtonEnabled(true);
    m_searchBGView->addSubview(m_searchTextField);

    m_cancelBtn = new platform::Button;
    m_cancelBtn->setTitle(localText("取消"));
    m_cancelBtn->setTitleFont(AppFont::hyQiHei(16));
    m_cancelBtn->setTitleColor(Qt::white);
    m_navView->addSubview(m_cancelBtn);

    m_collectionView = new platform::CollectionView;
    m_collectionView->setBackgroundColor(Qt::transparent);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout()))
        flow->setMinimumLineSpacing(10);
    registerResultCells(m_collectionView);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    view()->addSubview(m_collectionView);

    m_tableView = new platform::TableView;
    m_tableView->setBackgroundColor(kBackground);
    m_tableView->registerClass<platform::TableViewCell>(kKeywordCell);
    m_tableView->setRowHeight(kKeywordRowHeight);
    m_tableViewFooterView = new platform::View(QRectF(0, 0, view()->frame().width(), kFooterHeight));
    m_clearHisBtn = new platform::Button;
    m_clearHisBtn->setTitle(localText("清除搜索历史"));
    m_clearHisBtn->setTitleFont(AppFont::hyQiHei(14));
    m_clearHisBtn->setTitleColor(Palette::textGrey);
    m_clearHisBtn->layer()->setBorderWidth(hairline());
    m_clearHisBtn->layer()->setBorderColor(QColor(218, 218, 218));
    m_clearHisBtn->setBackgroundColor(Qt::white);
    m_tableViewFooterView->addSubview(m_clearHisBtn);
    m_tableView->setTableFooterView(m_tableViewFooterView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    QPointer<SearchPageBase> self(this);
    connect(m_searchBtn, &platform::Button::touchUpInside, this, [this] { searchBtnPress(); });
    connect(m_cancelBtn, &platform::Button::touchUpInside, this, [this] { cancelBtnPress(); });
    connect(m_clearHisBtn, &platform::Button::touchUpInside, this, [this] { clearHistoryBtnPress(); });
    connect(m_searchTextField, &platform::TextField::returnPressed, this, [this] { searchBtnPress(); });
    connect(m_searchTextField, &platform::TextField::editingDidBegin, this,
            [this] { m_viewModel->showKeywordView(m_searchTextField->text()); });
    connect(m_searchTextField, &platform::TextField::textChanged, this,
            [this](const QString &text) { m_viewModel->showKeywordView(text); });

    layoutViews();
    m_viewModel->resetViewWhenSearchStatusChange(SearchViewModel::Initial);
}

void SearchPageBase::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (m_navView)
        layoutViews();
}

void SearchPageBase::layoutViews()
{
    const qreal width = view()->frame().width();
    const qreal height = view()->frame().height();
    m_navView->setFrame(QRectF(0, 0, width, kBarHeight));
    m_searchBGView->setFrame(QRectF(10, 27, width - 80, 30));
    m_searchBtn->setFrame(QRectF(0, 0, 30, 30));
    m_searchTextField->setFrame(QRectF(30, 0, width - 115, 30));
    m_cancelBtn->setFrame(QRectF(width - 65, 27, 60, 30));
    const QRectF below(0, kBarHeight, width, height - kBarHeight);
    m_collectionView->setFrame(below);
    m_tableView->setFrame(below);
    m_tableViewFooterView->setFrame(QRectF(0, m_tableViewFooterView->frame().y(), width, kFooterHeight));
    m_clearHisBtn->setFrame(QRectF(width / 2 - 70, 14, 140, 36));
    // A turned or resized page lays its lists out afresh.
    if (m_laidOutSize != view()->frame().size()) {
        m_laidOutSize = view()->frame().size();
        m_tableView->reloadData();
        m_collectionView->reloadData();
    }
}

void SearchPageBase::resetViewWhenSearchStatusChange(quint64 state)
{
    m_clearHisBtn->setHidden(true);
    m_tableView->setHidden(false);
    switch (state) {
    case SearchViewModel::History: m_clearHisBtn->setHidden(m_viewModel->keywordList().isEmpty()); break;
    case SearchViewModel::Results:
        m_tableView->setHidden(true);
        m_collectionView->reloadData();
        m_collectionView->setContentOffset(QPointF(0, 0));
        break;
    default: break;
    }
    if (!m_tableView->isHidden())
        m_tableView->reloadData();
}

void SearchPageBase::searchBtnPress()
{
    m_viewModel->searchFromField(m_searchTextField->text());
}

void SearchPageBase::cancelBtnPress()
{
    if (platform::NavigationController *stack = navigationController())
        stack->popViewController(true);
}

void SearchPageBase::clearHistoryBtnPress()
{
    platform::AlertView *alert = platform::AlertView::alert(QString(), localText("确定清除?"), localText("取消"),
                                                            {localText("确定")});
    QPointer<SearchPageBase> self(this);
    alert->setHandler([self](platform::AlertView *, int buttonIndex) {
        if (self && buttonIndex == 1)
            self->m_viewModel->clearHistory();
    });
    alert->show();
}

void SearchPageBase::showLoading()
{
    UIViewControllerHudTips::hud_show(this);
}

void SearchPageBase::hideLoading()
{
    UIViewControllerHudTips::hud_hide(this);
}

void SearchPageBase::showTip(const QString &text, double seconds)
{
    UIViewZRProgressHUB::showHUDWithDetailText(view(), text, seconds);
}

void SearchPageBase::showFailure(const HttpClientResponse &response)
{
    if (response.hasBody())
        UIViewZRProgressHUB::checkResponseData(view(), response.verdict(), true);
    else
        UIViewZRProgressHUB::showRequestFailureWithError(view(), response.error.localizedDescription);
}

void SearchPageBase::resignKeyboard()
{
    m_searchTextField->resignFirstResponder();
}

int SearchPageBase::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_viewModel->keywordList().size());
}

platform::TableViewCell *SearchPageBase::cellForRowAtIndexPath(platform::TableView *tableView,
                                                               const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCell(kKeywordCell, indexPath);
    cell->setBackgroundColor(Qt::transparent);
    cell->textLabel()->setFont(AppFont::hyQiHei(16));
    cell->textLabel()->setText(m_viewModel->keywordList().value(indexPath.row).name);
    return cell;
}

qreal SearchPageBase::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kKeywordRowHeight;
}

void SearchPageBase::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    m_viewModel->selectKeyword(indexPath.row, m_searchTextField->text());
}
