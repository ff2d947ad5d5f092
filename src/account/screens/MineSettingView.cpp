/*
 * Shows the settings as a two-section table under a fixed title bar and carries out what the user
 * does there. The rows live in m_dataArray; the nested Table reads them to fill cells and sends
 * taps back to selectRow, while switches report straight to switchChageValue. Rows are recognised
 * in two ways: by their untranslated title when filling cells and handling taps, and by position
 * when a switch reports or the cache text is read. Changing the list's order or wording therefore
 * means changing those places too.
 */
#include "account/screens/MineSettingView.h"

#include "account/SettingViewModel.h"
#include "account/screens/MyAccountTableViewCell.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;

namespace {

const QString kMineSettingCellIdentifier = QStringLiteral("MineSettingViewCellIndentifier");
constexpr qreal kMineSettingHeadHeight = 56;

// A settings row: the account rows' title and detail, and a switch where the row has one.
class MineSettingViewCell : public MyAccountTableViewCell {
public:
    // The switch is made once per cell and starts hidden; cellForRowAtIndexPath shows it for
    // switch rows, so one cell class serves all three row types.
    explicit MineSettingViewCell(const QString &identifier = QString()) : MyAccountTableViewCell(identifier)
    {
        titleLable->setTextColor(Palette::mineRowText);
        detailLable->setFont(AppFont::hyQiHei(13));
        toggle = new platform::Switch(QPointF(), contentView());
        toggle->hide();
    }
    // Clears what the previous row left behind, since a cell that showed a switch may next serve a
    // link row. The switch keeps its old tag, which is why switchWithTag also checks that it is
    // visible.
    void prepareForReuse() override
    {
        MyAccountTableViewCell::prepareForReuse();
        toggle->hide();
        detailLable->setText(QString());
    }
    platform::Switch *toggle;

protected:
    void layoutSubviews() override
    {
        MyAccountTableViewCell::layoutSubviews();
        titleLable->setFrame(QRectF(15, 0, width() / 2, height()));
        // The switch is 51 by 31, centred vertically and 15 from the right edge. In a cell 764
        // wide and 44 high it starts at x 698, y 6.5 and ends at 749, where the detail text also
        // ends (110 + 639).
        toggle->setFrame(QRectF(width() - 51 - 15, (height() - 31) / 2, 51, 31));
        // A value row has no arrow to keep clear of: its detail ends where the switches
        // and the arrows of the other rows end.
        detailLable->setFrame(QRectF(110, 4, width() - 110 - 15, height() - 8));
    }
};

// The settings key of a switch row, by its title.
QString keyOfRow(const QString &titleName)
{
    // Compares the simplified title stored in the row, so pass titleName and not the text returned
    // by localText. Any other title gives an empty key.
    if (titleName == QStringLiteral("使用繁体"))
        return SettingViewModel::kIsTc;
    if (titleName == QStringLiteral("只在Wifi下显示插画"))
        return SettingViewModel::kWifiPictures;
    if (titleName == QStringLiteral("小说更新通知"))
        return SettingViewModel::kUpdateNotices;
    return {};
}

} // namespace

// Data source and delegate of the table view. It holds no rows of its own and reads the panel's
// list on each call, so the panel must outlive it.
class MineSettingView::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MineSettingView *panel) : m_panel(panel) {}

    int numberOfSectionsInTableView(platform::TableView *) override { return int(m_panel->m_dataArray.size()); }
    int numberOfRowsInSection(platform::TableView *, int section) override
    {
        return int(m_panel->m_dataArray.value(section).size());
    }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // The cast relies on the constructor having registered MineSettingViewCell under this
        // identifier; another class registered there would make it undefined behaviour.
        auto *cell = static_cast<MineSettingViewCell *>(table->dequeueReusableCell(kMineSettingCellIdentifier, at));
        cell->prepareForReuse();
        const Row &row = m_panel->m_dataArray.at(at.section).at(at.row);
        cell->titleLable->setText(localText(row.titleName));
        // A switch row is worked by its switch; a tap on the row itself does nothing.
        cell->setSelectionStyle(row.type == SwitchRow ? platform::TableViewCell::SelectionStyle::None
                                                      : platform::TableViewCell::SelectionStyle::Default);
        if (row.type == SwitchRow) {
            platform::Switch *toggle = cell->toggle;
            // The tag holds the row but not the section: row 2 gets 12. Switch rows must therefore
            // stay in one section, or two of them would share a tag.
            toggle->setTag(at.row + kSwitchTagBase);
            toggle->setOn(SettingViewModel::isOn(keyOfRow(row.titleName)));
            toggle->show();
            // A reused cell may still be connected from its last use. Without this disconnect one
            // flip would call switchChageValue several times.
            QObject::disconnect(toggle, nullptr, m_panel, nullptr);
            QObject::connect(toggle, &platform::Switch::valueChanged, m_panel, &MineSettingView::switchChageValue);
        } else if (row.type == LinkRow) {
            cell->accessIconLabel->show();
        } else if (row.titleName == QStringLiteral("清除缓存")) {
            // The size is asked for each time the row is filled, so a reload is enough to bring it
            // up to date.
            cell->detailLable->setText(localText(SettingViewModel::cacheSize()));
        }
        cell->setNeedsLayout();
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return 44; }
    qreal heightForHeaderInSection(platform::TableView *, int section) override { return section == 0 ? 0.1 : 0; }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // The highlight is dropped before the action runs. Taps on switch rows arrive here too,
        // and selectRow ignores them.
        table->deselectRowAtIndexPath(at, true);
        m_panel->selectRow(at.section, at.row);
    }

private:
    MineSettingView *m_panel;
};

// Table is created before m_dataArray is filled, which works because its constructor just stores
// the pointer. The rows are first read once the data source is set, near the end of the body.
MineSettingView::MineSettingView(const QRectF &frame, QWidget *parent)
    : ZRBaseView(frame, parent),
      m_viewModel(std::make_unique<SettingViewModel>()),
      m_table(std::make_unique<Table>(this)),
      m_dataArray{{{QStringLiteral("使用繁体"), SwitchRow},
                   {QStringLiteral("只在Wifi下显示插画"), SwitchRow},
                   {QStringLiteral("小说更新通知"), SwitchRow},
                   {QStringLiteral("订阅管理"), LinkRow},
                   {QStringLiteral("清除缓存"), ValueRow}},
                  {{QStringLiteral("建议反馈"), LinkRow},
                   {QStringLiteral("关于青柚书"), LinkRow},
                   {QStringLiteral("给青柚书评分"), LinkRow}}}
{
    setBackgroundColor(Palette::screenGrey);
    m_headView = new platform::View(QRectF(0, 0, frame.width(), kMineSettingHeadHeight), this);
    m_headView->setBackgroundColor(Qt::white);
    m_headTitleLabel = makeLabel(m_headView, QRectF(20, 0, frame.width() - 40, kMineSettingHeadHeight),
                                 localText(QStringLiteral("系统设置")), AppFont::hyQiHei(17), kNavBarTitleColor);
    m_tableView = new platform::TableView(
        QRectF(0, kMineSettingHeadHeight, frame.width(), frame.height() - kMineSettingHeadHeight),
        platform::TableView::Style::Grouped, this);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setSeparatorColor(Palette::hairline);
    m_tableView->registerClass<MineSettingViewCell>(kMineSettingCellIdentifier);
    // No empty separators under the last row.
    auto *footer = new platform::View(QRectF(0, 0, frame.width(), 44));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());
    m_tableView->reloadData();
    setNeedsLayout();
}

// The members, m_table among them, are destroyed before the base class gets to the child views.
// Detaching here keeps the table view from calling a deleted data source or delegate.
MineSettingView::~MineSettingView()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

// The title bar keeps its height of 56 and the table takes the rest: 604 in a panel 660 high.
void MineSettingView::layoutSubviews()
{
    const qreal w = width();
    m_headView->setFrame(QRectF(0, 0, w, kMineSettingHeadHeight));
    m_headTitleLabel->setFrame(QRectF(20, 0, w - 40, kMineSettingHeadHeight));
    m_tableView->setFrame(QRectF(0, kMineSettingHeadHeight, w, height() - kMineSettingHeadHeight));
}

platform::Switch *MineSettingView::switchWithTag(int tag) const
{
    // Searches just the cells on screen, so a switch scrolled out of view gives null.
    for (platform::TableViewCell *cell : m_tableView->visibleCells()) {
        auto *row = dynamic_cast<MineSettingViewCell *>(cell);
        if (row && !row->toggle->isHidden() && row->toggle->tag() == tag)
            return row->toggle;
    }
    return nullptr;
}

QString MineSettingView::cacheSizeText() const
{
    // Section 0, row 4 is the cache row, so this index must follow any change in the order of the
    // rows. Without a cell there the text is empty.
    auto *cell = dynamic_cast<MineSettingViewCell *>(m_tableView->cellForRowAtIndexPath({0, 4}));
    return cell ? cell->detailLable->text() : QString();
}

void MineSettingView::switchChageValue(platform::Switch *sender)
{
    // Tags 10, 11 and 12 are the first three rows of the first section, in the order m_dataArray
    // lists them.
    switch (sender->tag()) {
    case kSwitchTagBase:
        SettingViewModel::setTraditionalChinese(sender->isOn());
        // The title bar is not part of the table, so the reload below would leave it in the old
        // language. The language has to be set first, as localText is asked again here.
        m_headTitleLabel->setText(localText(QStringLiteral("系统设置")));
        // The switch that was tapped sits in a row the reload reuses; reload once its signal is done.
        platform::Dispatch::mainAsync(m_tableView.data(), [table = m_tableView] { table->reloadData(); });
        break;
    case kSwitchTagBase + 1: SettingViewModel::setPicturesOnlyViaWifi(sender->isOn()); break;
    case kSwitchTagBase + 2: doSavePushSetting(sender->isOn()); break;
    default: break;
    }
}

void MineSettingView::doSavePushSetting(bool enable)
{
    showHUD();
    // The answer may come after the panel has been closed, so the callback holds a guarded pointer
    // and does nothing once the panel is gone. An empty refusal means there is no tip to show.
    m_viewModel->savePushSetting(enable, [guard = QPointer<MineSettingView>(this)](const QString &refusal) {
        if (!guard)
            return;
        guard->hideHUD();
        if (!refusal.isEmpty())
            UIViewHudTips::hud_showNormalTips(guard, refusal);
    });
}

void MineSettingView::pushNamed(const QString &name)
{
    // Without a page behind the panel there is nothing to push onto, and the tap has no effect.
    if (fromVC())
        AppService::pushScreenNamed(name, fromVC());
}

void MineSettingView::selectRow(int section, int row)
{
    // The method is public, so indexes are checked here before at(), which requires them to be in
    // range.
    if (section < 0 || section >= m_dataArray.size() || row < 0 || row >= m_dataArray.at(section).size())
        return;
    const Row &entry = m_dataArray.at(section).at(row);
    if (entry.type == LinkRow) {
        if (entry.titleName == QStringLiteral("订阅管理"))
            pushNamed(HubScreenNames::autoBuyManage);
        else if (entry.titleName == QStringLiteral("建议反馈"))
            pushNamed(HubScreenNames::feedback);
        else if (entry.titleName == QStringLiteral("关于青柚书"))
            pushNamed(HubScreenNames::about);
        else if (entry.titleName == QStringLiteral("给青柚书评分"))
            SettingViewModel::rateUs();
    } else if (entry.type == ValueRow && entry.titleName == QStringLiteral("清除缓存")) {
        auto *alert = platform::AlertView::alert(localText(QStringLiteral("提示")),
                                                 localText(QStringLiteral("清除所有缓存？")),
                                                 localText(QStringLiteral("不清除")), {localText(QStringLiteral("清除"))});
        alert->setTag(kClearCacheAlertTag);
        // The alert can still be open when the panel is destroyed; the guard then drops the
        // answer.
        alert->setHandler([guard = QPointer<MineSettingView>(this)](platform::AlertView *, int index) {
            if (guard)
                guard->clearCacheAnswered(index);
        });
        alert->show();
    }
}

void MineSettingView::clearCacheAnswered(int buttonIndex)
{
    // Index 1 is the confirming button; any other answer leaves the cache alone.
    if (buttonIndex != 1)
        return;
    UIViewHudTips::hud_show(this);
    SettingViewModel::clearCache();
    // Refills the cache row, which asks for the size again; this has to follow the clearing or the
    // old size would stay on screen.
    m_tableView->reloadData();
    UIViewHudTips::hud_hide(this);
}
