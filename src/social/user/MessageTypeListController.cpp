#include "social/user/MessageTypeListController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"
#include "shell/views/LibTopsTableViewCell.h"
#include "social/MessageViewController.h"
#include "social/user/UserFollowViewController.h"

namespace {
constexpr char16_t kCommentsGlyph = 0xE918;
constexpr char16_t kShareGlyph = 0xF045;
constexpr char16_t kThumbsUpGlyph = 0xF164;
constexpr char16_t kAddPersonGlyph = 0xF234;
constexpr char16_t kEnvelopeGlyph = 0xF0E0;
constexpr char16_t kBellGlyph = 0xF0F3;
constexpr char16_t kAccessGlyph = 0xE99C;
constexpr qreal kIconSize = 17;
const QString kLibTopsCell = QStringLiteral("LibTopsTableViewCell");

const QString kName = QStringLiteral("name");
const QString kIcon = QStringLiteral("icon");
const QString kIconColor = QStringLiteral("iconColor");
const QString kTime = QStringLiteral("time");
const QString kContent = QStringLiteral("content");

enum KindRow { CommentRow = 0, ForwardRow = 1, LikeRow = 2, FansRow = 3, MessageRow = 4 };

platform::AttributedString glyph(char16_t code, const std::optional<QColor> &color = std::nullopt)
{
    IcomoonIcon icon(QString(QChar(code)), kIconSize);
    if (color)
        icon.setForegroundColor(*color);
    return icon.attributedString();
}

QVariantMap kind(const QString &name, char16_t icon, const QColor &color)
{
    return {{kName, name}, {kIcon, QString(QChar(icon))}, {kIconColor, color}};
}

const QString kSampleNotice = QStringLiteral(
    "各位作者：本站长期接受签约申请。作品连载满三万字、更新稳定、内容原创的作者，可在作品管理页提交签约申请，"
    "编辑会在七个工作日内审核并通过站内私信回复结果。签约作品将获得首页推荐位、专属编辑指导以及稿酬与订阅分成，"
    "详细条款请以签约合同为准。如有疑问，请联系编辑部。");
} // namespace

// ---- an announcement row ---------------------------------------------------------------

qreal AnnouncementTableViewCell::contentWidth()
{
    return platform::Screen::mainBounds().width() - 63;
}

AnnouncementTableViewCell::AnnouncementTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_iconLabel(new platform::Label(contentView())),
      m_nameLabel(new platform::Label(contentView())),
      m_timeLabel(new platform::Label(contentView())),
      m_contentLabel(new platform::Label(contentView())),
      m_lineView(new platform::View(contentView()))
{
    setBackgroundColor(Qt::white);
    m_iconLabel->setTextAlignment(Qt::AlignCenter);
    m_nameLabel->setFont(AppFont::hyQiHei(13));
    m_nameLabel->setTextColor(Palette::textDark);
    m_timeLabel->setFont(AppFont::hyQiHei(11));
    m_timeLabel->setTextColor(Palette::textLight);
    m_timeLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_contentLabel->setFont(AppFont::hyQiHei(12));
    m_contentLabel->setTextColor(Palette::textGrey);
    m_contentLabel->setNumberOfLines(0);
    m_lineView->setBackgroundColor(QColor(230, 230, 230));
}

void AnnouncementTableViewCell::configIcon(const platform::AttributedString &icon, const QString &name, const QString &time,
                                           const QString &content)
{
    m_iconLabel->setAttributedText(icon);
    m_nameLabel->setText(name);
    m_timeLabel->setText(time);
    m_contentLabel->setText(content);
    setNeedsLayout();
}

qreal AnnouncementTableViewCell::contentHeight() const
{
    return platform::TextMeasure::boundingSize(m_contentLabel->text(), m_contentLabel->font(), contentWidth()).height();
}

qreal AnnouncementTableViewCell::fittingHeight(qreal) const
{
    return 36 + contentHeight() + 12;
}

void AnnouncementTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = width();
    m_iconLabel->setFrame(QRectF(12, 8, 22, 22));
    m_nameLabel->setFrame(QRectF(45, 8, w - 45 - 100, 22));
    m_timeLabel->setFrame(QRectF(w - 110, 8, 100, 22));
    m_lineView->setFrame(QRectF(45, 32, w - 45 - 10, hairline()));
    m_contentLabel->setFrame(QRectF(45, 36, contentWidth(), contentHeight()));
}

// ---- the message centre ----------------------------------------------------------------

MessageTypeListController *MessageTypeListController::instance()
{
    return new MessageTypeListController;
}

MessageTypeListController::MessageTypeListController(QObject *parent) : ZRBaseViewController(parent)
{
}

MessageTypeListController::~MessageTypeListController() = default;

void MessageTypeListController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    navTitleLabel()->setText(localText(QStringLiteral("消 息")));

    m_qkTableView = new QKTableView(contentView()->bounds(), platform::TableView::Style::Grouped, contentView());
    m_qkTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_qkTableView->setBackgroundColor(Palette::screenGrey);
    m_qkTableView->setSeparatorInset(QMarginsF(45, 0, 0, 0));
    m_qkTableView->setEnableRefresh(true);
    m_qkTableView->setEnableLoadMore(false);
    // Nothing loads: a pull ends at once.
    m_qkTableView->setWhenRefreshStart([table = QPointer<QKTableView>(m_qkTableView)] {
        if (table)
            table->finishLoading();
    });
    m_qkTableView->registerClass<LibTopsTableViewCell>(kLibTopsCell);
    m_qkTableView->registerClass<AnnouncementTableViewCell>(AnnouncementTableViewCell::kIdentifier);
    m_qkTableView->setDataSource(this);
    m_qkTableView->setDelegate(this);

    m_typeList = {kind(QStringLiteral("评论"), kCommentsGlyph, QColor(255, 153, 0)),
                  kind(QStringLiteral("转发"), kShareGlyph, QColor(217, 217, 0)),
                  kind(QStringLiteral("赞"), kThumbsUpGlyph, QColor(30, 199, 255)),
                  kind(QStringLiteral("粉丝"), kAddPersonGlyph, QColor(221, 115, 205)),
                  kind(QStringLiteral("私信"), kEnvelopeGlyph, QColor(153, 204, 0))};
    m_noteList = {
        QVariantMap{{kName, QStringLiteral("签约申请开放")}, {kTime, QStringLiteral("2016/5/16")}, {kContent, kSampleNotice}},
        QVariantMap{
            {kName, QStringLiteral("签约审核时间调整")}, {kTime, QStringLiteral("2016/10/16")}, {kContent, kSampleNotice}}};
    m_qkTableView->reloadData();
}

int MessageTypeListController::numberOfSectionsInTableView(platform::TableView *)
{
    return 2;
}

int MessageTypeListController::numberOfRowsInSection(platform::TableView *, int section)
{
    return int(section == 0 ? m_typeList.size() : m_noteList.size());
}

void MessageTypeListController::configNote(AnnouncementTableViewCell *cell, const QVariantMap &note) const
{
    cell->configIcon(glyph(kBellGlyph, QColor(51, 153, 255)), localText(note.value(kName).toString()),
                     note.value(kTime).toString(), localText(note.value(kContent).toString()));
}

platform::TableViewCell *MessageTypeListController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                          const platform::IndexPath &indexPath)
{
    if (indexPath.section == 1) {
        auto *cell = static_cast<AnnouncementTableViewCell *>(
            tableView->dequeueReusableCell(AnnouncementTableViewCell::kIdentifier, indexPath));
        configNote(cell, m_noteList.value(indexPath.row).toMap());
        return cell;
    }
    auto *cell = static_cast<LibTopsTableViewCell *>(tableView->dequeueReusableCell(kLibTopsCell, indexPath));
    const QVariantMap entry = m_typeList.value(indexPath.row).toMap();
    const QColor color = entry.value(kIconColor).value<QColor>();
    cell->setBackgroundColor(Qt::white);
    cell->contentView()->setBackgroundColor(Qt::white);
    cell->setShowSelectedBG(false);
    cell->setLayoutMargins(QMarginsF(45, 0, 0, 0));
    cell->iconLabel()->setTextColor(color);
    cell->configCellData(localText(entry.value(kName).toString()),
                         glyph(entry.value(kIcon).toString().at(0).unicode(), color), 0, QString());
    cell->accessIconLabel()->setFont(IcomoonIcon::iconFontWithSize(14));
    cell->accessIconLabel()->setText(QString(QChar(kAccessGlyph)));
    cell->accessIconLabel()->setTextColor(Palette::rowArrow);
    cell->accessIconLabel()->setHidden(false);
    cell->nameLabel()->setFont(AppFont::hyQiHei(13));
    cell->nameLabel()->setTextColor(Palette::textGrey);
    cell->contentLabel()->setFont(AppFont::hyQiHei(13));
    cell->setIconLeftSpace(5, 20);
    return cell;
}

qreal MessageTypeListController::heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    if (indexPath.section == 0)
        return kKindRowHeight;
    if (!m_noteCell) {
        m_noteCell = std::make_unique<AnnouncementTableViewCell>();
        m_noteCell->setBackgroundColor(Qt::white);
        m_noteCell->contentView()->setBackgroundColor(Qt::white);
    }
    configNote(m_noteCell.get(), m_noteList.value(indexPath.row).toMap());
    return m_noteCell->fittingHeight(tableView->width()) + 1;
}

qreal MessageTypeListController::heightForHeaderInSection(platform::TableView *, int)
{
    return 10;
}

qreal MessageTypeListController::heightForFooterInSection(platform::TableView *, int)
{
    return 0.1;
}

void MessageTypeListController::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    platform::NavigationController *nav = navigationController();
    if (indexPath.section != 0 || !nav)
        return;
    switch (indexPath.row) {
    case CommentRow: nav->pushViewController(MyCommentViewController::instance(), true); break;
    case ForwardRow: nav->pushViewController(MyForwardViewController::instance(), true); break;
    case LikeRow: nav->pushViewController(MyFavoriteViewController::instance(), true); break;
    case FansRow:
        if (const std::shared_ptr<Account> user = AccountService::currentAccount())
            nav->pushViewController(UserFollowViewController::instanceWithViewModel(
                                        std::make_unique<UserFollowViewModel>(user->accountId, UserFollowViewModel::Fans)),
                                    true);
        break;
    case MessageRow: nav->pushViewController(MessageViewController::instance(), true); break;
    default: break;
    }
}

MessageKindPage::MessageKindPage(QString title, QObject *parent) : ZRBaseViewController(parent), m_title(std::move(title))
{
}

void MessageKindPage::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navTitleLabel()->setText(localText(m_title));
    addLeftBarPopButtonItem();
}
