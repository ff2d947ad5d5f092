#include "social/user/UserFollowViewController.h"

#include "foundation/lists/QKTableView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

namespace {
constexpr char16_t kUserFollowAddPersonGlyph = 0xF234;
constexpr qreal kIntroTop = 36;
constexpr qreal kIntroFontSize = 12;
} // namespace

UserFollowViewModel::UserFollowViewModel(qint64 accountId, qint64 type)
    : m_accountId(accountId), m_type(type), m_title(type != Follows ? QStringLiteral("粉丝") : QStringLiteral("关注"))
{
}

// ---- a row ----------------------------------------------------------------------------

QString UserFollowTableViewCell::placeholderIntro()
{
    return QStringLiteral("这个是蝇男叵中").repeated(34);
}

qreal UserFollowTableViewCell::introWidth()
{
    return platform::Screen::mainBounds().width() - (50 + 86);
}

UserFollowTableViewCell::UserFollowTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_avatarImageView(new platform::ImageView(contentView())),
      m_flagLabel(new platform::Label(contentView())),
      m_authorLabel(new platform::Label(contentView())),
      m_vipLabel(new platform::Label(contentView())),
      m_introLabel(new platform::Label(contentView())),
      m_followIconLabel(new platform::Label(contentView())),
      m_followLabel(new platform::Label(contentView()))
{
    setBackgroundColor(Qt::white);
    m_avatarImageView->setImage(platform::imageNamed(QStringLiteral("acc_deflogo.png")));
    m_avatarImageView->layer()->setCornerRadius(20);
    m_avatarImageView->layer()->setMasksToBounds(true);
    m_flagLabel->setText(QStringLiteral("V"));
    m_flagLabel->setFont(AppFont::hyQiHei(9));
    m_flagLabel->setTextColor(Qt::white);
    m_flagLabel->setBackgroundColor(Palette::actionOrange);
    m_flagLabel->setTextAlignment(Qt::AlignCenter);
    m_flagLabel->layer()->setCornerRadius(6);
    m_flagLabel->layer()->setMasksToBounds(true);
    m_authorLabel->setText(localText(QStringLiteral("书友")));
    m_authorLabel->setFont(AppFont::hyQiHei(14));
    m_authorLabel->setTextColor(Palette::textDark);
    m_vipLabel->setText(QStringLiteral("VIP3"));
    m_vipLabel->setFont(AppFont::hyQiHei(10));
    m_vipLabel->setTextColor(Palette::orange);
    m_introLabel->setFont(AppFont::hyQiHei(kIntroFontSize));
    m_introLabel->setTextColor(Palette::textLight);
    m_introLabel->setNumberOfLines(0);
    m_introLabel->setText(localText(placeholderIntro()));
    m_followIconLabel->setFont(IcomoonIcon::iconFontWithSize(24));
    m_followIconLabel->setText(QString(QChar(kUserFollowAddPersonGlyph)));
    m_followIconLabel->setTextColor(Palette::userRose);
    m_followIconLabel->setTextAlignment(Qt::AlignCenter);
    m_followLabel->setText(localText(QStringLiteral("关注")));
    m_followLabel->setFont(AppFont::hyQiHei(11));
    m_followLabel->setTextColor(Palette::userRose);
    m_followLabel->setTextAlignment(Qt::AlignCenter);
}

void UserFollowTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_avatarImageView->setImage(platform::imageNamed(QStringLiteral("acc_deflogo.png")));
    m_introLabel->setText(localText(placeholderIntro()));
}

qreal UserFollowTableViewCell::introHeight() const
{
    return platform::TextMeasure::boundingSize(m_introLabel->text(), m_introLabel->font(), introWidth()).height();
}

qreal UserFollowTableViewCell::fittingHeight(qreal) const
{
    return qMax<qreal>(60, kIntroTop + introHeight() + 10);
}

void UserFollowTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = width();
    m_avatarImageView->setFrame(QRectF(10, 10, 40, 40));
    m_flagLabel->setFrame(QRectF(38, 38, 12, 12));
    m_authorLabel->setFrame(QRectF(60, 10, w - 136 - 40, 20));
    m_vipLabel->setFrame(QRectF(w - 116, 10, 40, 20));
    m_introLabel->setFrame(QRectF(60, kIntroTop, introWidth(), introHeight()));
    m_followIconLabel->setFrame(QRectF(w - 66, 10, 56, 28));
    m_followLabel->setFrame(QRectF(w - 66, 38, 56, 16));
}

// ---- the end row ----------------------------------------------------------------------

EndFlagTableViewCell::EndFlagTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_baseLineView(new platform::View(contentView())),
      m_endLabel(new platform::Label(contentView())),
      m_lineWidth(hairline())
{
    setBackgroundColor(Palette::screenGrey);
    m_baseLineView->setBackgroundColor(QColor(204, 204, 204));
    m_endLabel->setText(localText(QStringLiteral("没有更多了")));
    m_endLabel->setFont(AppFont::hyQiHei(12));
    m_endLabel->setTextColor(Palette::textLight);
    m_endLabel->setTextAlignment(Qt::AlignCenter);
    m_endLabel->setBackgroundColor(Palette::screenGrey);
}

void EndFlagTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    m_baseLineView->setFrame(QRectF(20, height() / 2, width() - 40, m_lineWidth));
    m_endLabel->setFrame(QRectF((width() - 100) / 2, height() / 2 - 10, 100, 20));
}

// ---- the screen -----------------------------------------------------------------------

UserFollowViewController *UserFollowViewController::instanceWithViewModel(std::unique_ptr<UserFollowViewModel> viewModel)
{
    return new UserFollowViewController(std::move(viewModel));
}

UserFollowViewController::UserFollowViewController(std::unique_ptr<UserFollowViewModel> viewModel, QObject *parent)
    : ZRBaseViewController(parent), m_viewModel(std::move(viewModel))
{
}

UserFollowViewController::~UserFollowViewController() = default;

void UserFollowViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navTitleLabel()->setText(localText(m_viewModel->title()));
    addLeftBarPopButtonItem();
    m_qkTableView = new QKTableView(contentView()->bounds(), platform::TableView::Style::Plain, contentView());
    m_qkTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_qkTableView->registerClass<UserFollowTableViewCell>(UserFollowTableViewCell::kIdentifier);
    m_qkTableView->registerClass<EndFlagTableViewCell>(EndFlagTableViewCell::kIdentifier);
    m_qkTableView->setDataSource(this);
    m_qkTableView->setDelegate(this);
    m_qkTableView->setEnableRefresh(true);
    m_qkTableView->setEnableLoadMore(false);
    // Nothing loads: a pull ends at once.
    m_qkTableView->setWhenRefreshStart([table = QPointer<QKTableView>(m_qkTableView)] {
        if (table)
            table->finishLoading();
    });
    m_qkTableView->setSeparatorColor(Qt::transparent);
    m_qkTableView->reloadData();
}

int UserFollowViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return kSampleRows + 1;
}

platform::TableViewCell *UserFollowViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    const QString &kind = indexPath.row < kSampleRows ? UserFollowTableViewCell::kIdentifier
                                                      : EndFlagTableViewCell::kIdentifier;
    return tableView->dequeueReusableCell(kind, indexPath);
}

qreal UserFollowViewController::heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    if (indexPath.row >= kSampleRows)
        return kEndRowHeight;
    if (!m_sizingCell)
        m_sizingCell = std::make_unique<UserFollowTableViewCell>();
    return m_sizingCell->fittingHeight(tableView->width()) + 1;
}
