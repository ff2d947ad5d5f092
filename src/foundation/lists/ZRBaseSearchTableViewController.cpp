/*
 * Runs a search screen with a bar above a table of m_items. Typing and the search button both lead
 * to udateDataWithKeyword, which here just queues a reload; the button also records the word in
 * the global history. While the table reloads, each row takes its text from m_items and its
 * highlight from what the bar holds at that moment. viewDidLoad must have built the views before a
 * search or a drag reaches them.
 */
#include "foundation/lists/ZRBaseSearchTableViewController.h"

#include "foundation/lists/ListTableSettings.h"
#include "foundation/lists/SearchKeywordHistory.h"
#include "foundation/values/NSStringZRMatchAttributedString.h"
#include "foundation/values/Palette.h"

#include "platform/Color.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

namespace {
constexpr qreal searchBarTop = 20;
constexpr qreal searchBarHeight = 44;
constexpr qreal searchBarLeft = 6;
constexpr qreal standardSpacing = 8;
constexpr qreal minimumRowHeight = 44;
} // namespace

ZRBaseSearchTableViewController::ZRBaseSearchTableViewController(platform::UserDefaults *defaults, QObject *parent)
    : ZRBaseViewController(parent), m_defaults(defaults)
{
}

ZRBaseSearchTableViewController::~ZRBaseSearchTableViewController()
{
    // The views hold plain pointers back to this screen, so they are detached before it goes. The
    // checks cover a screen whose views were not built.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_searchBar)
        m_searchBar->setDelegate(nullptr);
    // The sample cell is never added to a view, so no parent would delete it.
    delete m_sampleCell;
}

platform::UserDefaults &ZRBaseSearchTableViewController::defaults() const
{
    // A store handed to the constructor wins over the standard one and has to outlive the screen.
    return m_defaults ? *m_defaults : platform::UserDefaults::standard();
}

void ZRBaseSearchTableViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    setTitle(QString());
    view()->setBackgroundColor(Palette::barTeal);
    setupTableViewAndSearchBar();
    // This cell is not shown: it lends its label font as the default and measures the row heights.
    m_sampleCell = new platform::TableViewCell(cellIdentifier);
    // A font or colour set before loading is kept; the defaults fill in only what is unset.
    if (!m_textFont)
        m_textFont = m_sampleCell->textLabel()->font();
    if (!m_textColor)
        m_textColor = platform::Color::darkGray();
}

void ZRBaseSearchTableViewController::setupTableViewAndSearchBar()
{
    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setBackgroundColor(QColor(245, 245, 245));
    ListTableSettings::applyCommonSettings(m_tableView);
    // Rows are dequeued under this identifier, so it must be registered before the table asks for
    // a cell.
    m_tableView->registerClass<platform::TableViewCell>(cellIdentifier);
    view()->addSubview(m_tableView);

    m_searchBar = new platform::SearchBar(QRectF(0, 0, platform::Screen::mainBounds().width(), searchBarHeight));
    m_searchBar->setBarTintColor(Palette::barTeal);
    m_searchBar->setBackgroundImage(platform::imageNamed(QStringLiteral("common_navi_bar")));
    m_searchBar->setTintColor(Qt::white);
    m_searchBar->setDelegate(this);
    m_searchBar->setShowsCancelButton(true);
    view()->addSubview(m_searchBar);
    // Places both views at once; it has to come last, since it uses the table and the bar.
    viewDidLayoutSubviews();
}

void ZRBaseSearchTableViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // A layout can arrive before viewDidLoad has made the views.
    if (!m_tableView)
        return;
    // The bar 20 below the top, 6 from the left edge; the table the standard gap below it.
    const QRectF root = view()->bounds();
    m_searchBar->setFrame(QRectF(searchBarLeft, searchBarTop, root.width() - searchBarLeft, searchBarHeight));
    // 20 + 44 + 8 puts the table at 72, so a root 600 high leaves it 528. A root lower than 72
    // gives height 0, not a negative one.
    const qreal top = searchBarTop + searchBarHeight + standardSpacing;
    m_tableView->setFrame(QRectF(0, top, root.width(), qMax(0.0, root.height() - top)));
}

void ZRBaseSearchTableViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    if (auto *nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void ZRBaseSearchTableViewController::viewDidAppear(bool animated)
{
    ZRBaseViewController::viewDidAppear(animated);
    if (auto *nav = navigationController())
        nav->setInteractivePopGestureEnabled(false);
    // Focus waits until the screen has appeared, so the user can type straight away.
    m_searchBar->becomeFirstResponder();
}

void ZRBaseSearchTableViewController::udateDataWithKeyword(const QString &keyword)
{
    // The keyword has no effect here. As the reload is queued, rows changed on the main thread
    // right after this call are still picked up.
    Q_UNUSED(keyword)
    platform::Dispatch::mainAsync(this, [this] { m_tableView->reloadData(); });
}

QString ZRBaseSearchTableViewController::textAtIndexPath(const platform::IndexPath &indexPath) const
{
    // A row outside the list yields an empty text instead of an invalid access.
    if (indexPath.row < 0 || indexPath.row >= m_items.size())
        return QString();
    const QVariant &item = m_items.at(indexPath.row);
    // A dictionary shows its "name" and a string shows itself; other types give an empty row.
    if (item.typeId() == QMetaType::QVariantMap)
        return item.toMap().value(QStringLiteral("name")).toString();
    if (item.typeId() == QMetaType::QString)
        return item.toString();
    return QString();
}

std::optional<platform::AttributedString> ZRBaseSearchTableViewController::attributedTextForBaseString(const QString &text) const
{
    QString keyword = m_searchBar ? m_searchBar->text().trimmed() : QString();
    // Inner spaces go too, so "ab c " is matched as "abc".
    keyword.remove(QLatin1Char(' '));
    // No value tells the caller to show the plain text.
    if (!m_didEnableMatch || keyword.isEmpty())
        return std::nullopt;
    return NSStringZRMatchAttributedString::buildAttributedStringWithKeyword(text, keyword, m_textFont, m_textColor,
                                                                             m_matchColor);
}

void ZRBaseSearchTableViewController::beginSearch()
{
    // An empty search still reloads, but it leaves the keyboard up and stores nothing.
    const QString text = m_searchBar->text();
    if (!text.isEmpty())
        m_searchBar->resignFirstResponder();
    udateDataWithKeyword(text);
    if (!text.isEmpty())
        saveHistoryKeyword(text);
}

QVariantList ZRBaseSearchTableViewController::histroyKeywords() const
{
    return SearchKeywordHistory(defaults(), SearchKeywordHistory::globalKey).entries();
}

void ZRBaseSearchTableViewController::saveHistoryKeyword(const QString &keyword)
{
    // Blanks at the ends are trimmed here, so " ab" and "ab" share one entry.
    SearchKeywordHistory(defaults(), SearchKeywordHistory::globalKey).save(keyword, true);
}

QVariantList ZRBaseSearchTableViewController::partHistroyKeywords() const
{
    // An empty part key means this screen has no history of its own: reading gives an empty list
    // and saving does nothing.
    if (m_partKey.isEmpty())
        return {};
    return SearchKeywordHistory(defaults(), m_partKey).entries();
}

void ZRBaseSearchTableViewController::savePartHistoryKeyword(const QString &keyword)
{
    // Unlike the global history, the word is stored as typed, so " ab" and "ab" stay separate
    // entries.
    if (!m_partKey.isEmpty())
        SearchKeywordHistory(defaults(), m_partKey).save(keyword, false);
}

qreal ZRBaseSearchTableViewController::rowHeightForFittingHeight(qreal fitting)
{
    // A fitting height of 30 becomes 44, while 44 becomes 45 and 60 becomes 61.
    return fitting < minimumRowHeight ? minimumRowHeight : fitting + 1;
}

int ZRBaseSearchTableViewController::numberOfRowsInSection(platform::TableView *, int)
{
    // The section is ignored, so the count is right only for a table with a single section.
    return int(m_items.size());
}

platform::TableViewCell *ZRBaseSearchTableViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCell(cellIdentifier, indexPath);
    platform::Label *label = cell->textLabel();
    // Reused cells keep their last colour, so it is set again for each row. The fallback covers a
    // colour that is still unset.
    label->setTextColor(m_textColor.value_or(platform::Color::darkGray()));
    const QString text = textAtIndexPath(indexPath);
    if (auto highlighted = attributedTextForBaseString(text)) {
        label->setText(QString());
        label->setAttributedText(*highlighted);
    } else {
        // Setting the plain text drops an earlier highlighted one.
        label->setText(text);
    }
    return cell;
}

qreal ZRBaseSearchTableViewController::heightForRowAtIndexPath(platform::TableView *tableView,
                                                               const platform::IndexPath &indexPath)
{
    // Before viewDidLoad there is no cell to measure with.
    if (!m_sampleCell)
        return minimumRowHeight;
    // Zero lines means no limit, so a long text wraps at the table's width and the height grows
    // with it. The plain text is measured even when the row shows a highlighted one.
    m_sampleCell->textLabel()->setNumberOfLines(0);
    m_sampleCell->textLabel()->setText(textAtIndexPath(indexPath));
    return rowHeightForFittingHeight(m_sampleCell->fittingHeight(tableView->frame().width()));
}

void ZRBaseSearchTableViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                              const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void ZRBaseSearchTableViewController::scrollViewWillBeginDragging(platform::ScrollView *)
{
    // Dragging the list puts the keyboard away, which uncovers the rows behind it.
    m_searchBar->resignFirstResponder();
}

void ZRBaseSearchTableViewController::searchBarTextDidChange(platform::SearchBar *searchBar, const QString &text)
{
    QString keyword = text;
    if (keyword.size() > maximumKeywordLength) {
        keyword.truncate(maximumKeywordLength);
        // The shortened text goes back into the bar so that it shows the same keyword the update
        // receives. A text within the limit is not written back.
        searchBar->setText(keyword);
    }
    udateDataWithKeyword(keyword);
}

void ZRBaseSearchTableViewController::searchBarSearchButtonClicked(platform::SearchBar *)
{
    beginSearch();
}

void ZRBaseSearchTableViewController::searchBarCancelButtonClicked(platform::SearchBar *searchBar)
{
    searchBar->resignFirstResponder();
    // Inside a navigation controller the whole stack is dismissed through it; otherwise the screen
    // dismisses itself.
    if (auto *nav = navigationController())
        nav->dismissViewController(false);
    else
        dismissViewController(false);
}
