#include "foundation/lists/ZRBaseTableViewController.h"

#include "foundation/lists/ListTableSettings.h"

#include "platform/TableViewController.h"

namespace {
constexpr qreal plainRowHeight = 44;
}

int ZRPlainTableAnswers::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_items.size());
}

platform::TableViewCell *ZRPlainTableAnswers::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                    const platform::IndexPath &indexPath)
{
    return tableView->dequeueReusableCell(m_cellIdentifier, indexPath);
}

qreal ZRPlainTableAnswers::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return plainRowHeight;
}

void ZRPlainTableAnswers::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void ZRPlainTableAnswers::detach(platform::TableView *tableView)
{
    // The table outlives this part of the screen by a moment; it must not call back.
    if (tableView) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

ZRBaseTableViewController::ZRBaseTableViewController(QObject *parent)
    : ZRBaseViewController(parent), ZRPlainTableAnswers(defaultCellIdentifier)
{
}

ZRBaseTableViewController::~ZRBaseTableViewController()
{
    detach(m_tableView);
}

void ZRBaseTableViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    setupTableView();
}

void ZRBaseTableViewController::setupTableView()
{
    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    view()->addSubview(m_tableView);
    ListTableSettings::applyCommonSettings(m_tableView);
    m_tableView->registerClass<platform::TableViewCell>(defaultCellIdentifier);
    m_tableTop = 0;
    m_tableBottom = 0;
    viewDidLayoutSubviews();
}

void ZRBaseTableViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_tableView)
        return;
    const QRectF root = view()->bounds();
    m_tableView->setFrame(QRectF(0, m_tableTop, root.width(), qMax(0.0, root.height() + m_tableBottom - m_tableTop)));
}

ZRBaseTableChildViewController::ZRBaseTableChildViewController(QObject *parent)
    : ZRBaseViewController(parent), ZRPlainTableAnswers(defaultCellIdentifier)
{
}

ZRBaseTableChildViewController::~ZRBaseTableChildViewController()
{
    detach(m_tableView);
}

void ZRBaseTableChildViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    setupChildTableViewController();
}

void ZRBaseTableChildViewController::setupChildTableViewController()
{
    m_tableViewController = new platform::TableViewController;
    m_tableView = m_tableViewController->tableView();
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    ListTableSettings::applyCommonSettings(m_tableView);
    m_tableView->registerClass<platform::TableViewCell>(defaultCellIdentifier);
    m_tableViewController->didMoveToParentViewController(this);
    view()->addSubview(m_tableView);
    viewDidLayoutSubviews();
}

void ZRBaseTableChildViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (m_tableView)
        m_tableView->setFrame(view()->bounds());
}

QList<platform::ViewController *> ZRBaseTableChildViewController::appearanceChildren() const
{
    if (!m_tableViewController)
        return {};
    return {m_tableViewController};
}
