#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/CommentService.h"
#include "comments/model/NovelCommentViewModel.h"
#include "comments/phone/CommentTextView.h"
#include "detail/kit/DetailLook.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/ZRStarRatingView.h"
#include "platform/Animation.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ViewController.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <cmath>

using namespace UIViewControllerHudTips;

namespace {

constexpr qreal kRightCmtsLineSpacing = 5;
constexpr qreal kRightCmtsAvatar = 36;
constexpr qreal kTextLeft = 56;
constexpr qreal kContentFontSize = 14;
// A review in a list shows this many lines of its text at most.
constexpr int kListLines = 4;

platform::Label *boxLabel(qreal size)
{
    return DetailLook::label(size, Palette::greyF(0.5));
}

} // namespace

// --- Review row --------------------------------------------------------------------------------

NovelDetailLongCmtTableViewCell::NovelDetailLongCmtTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_iconImageView(new platform::ImageView),
      m_titleLabel(DetailLook::label(15, Palette::textDark)),
      m_nameLabel(DetailLook::label(13, Palette::greyF(0.3))),
      m_pointView(new ZRStarRatingView(QRectF(0, 0, 90, 16))),
      m_timeLabel(DetailLook::label(11, Palette::textLight)),
      m_contentLabel(new CommentTextView),
      m_replayView(new platform::View),
      m_replayIconLabel(new platform::Label),
      m_replayCountLabel(boxLabel(12)),
      m_replayBtn(new platform::Button),
      m_usefulView(new platform::View),
      m_usefulIconLabel(new platform::Label),
      m_usefulCountLabel(boxLabel(12)),
      m_usefulBtn(new platform::Button),
      m_addOneLabel(DetailLook::label(14, DetailLook::orange()))
{
    setBackgroundColor(Qt::transparent);
    DetailLook::roundAvatar(m_iconImageView, kRightCmtsAvatar / 2);
    m_pointView->setIsEnableChange(false);
    m_addOneLabel->setText(QStringLiteral("+1"));
    m_addOneLabel->setHidden(true);
    const QList<std::tuple<platform::View *, platform::Label *, platform::Label *, platform::Button *, qint64, char16_t>> boxes{
        {m_replayView, m_replayIconLabel, m_replayCountLabel, m_replayBtn, ReplyTag, 0xF086},
        {m_usefulView, m_usefulIconLabel, m_usefulCountLabel, m_usefulBtn, UsefulTag, 0xF087},
    };
    for (const auto &[box, icon, count, button, tag, glyph] : boxes) {
        box->layer()->setBorderColor(Palette::grey(204));
        box->layer()->setBorderWidth(0.4);
        box->layer()->setMasksToBounds(true);
        icon->setFont(IcomoonIcon::iconFontWithSize(13));
        icon->setTextColor(Palette::greyF(0.5));
        icon->setText(QString(QChar(glyph)));
        button->setTag(int(tag));
        button->setTitleFont(AppFont::hyQiHei(13));
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { myBtnPress(sender); });
        box->addSubview(icon);
        box->addSubview(count);
        box->addSubview(button);
    }
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_iconImageView, m_titleLabel, m_nameLabel, m_pointView, m_timeLabel,
                                                 m_contentLabel, m_replayView, m_usefulView, m_addOneLabel})
        contentView()->addSubview(view);
}

platform::AttributedString NovelDetailLongCmtTableViewCell::contentText(const QString &content, double lineSpacing)
{
    return CommentService::comment(content, kContentFontSize, Palette::textGrey, 0, lineSpacing);
}

qreal NovelDetailLongCmtTableViewCell::contentHeight(const QString &content, qreal width, double lineSpacing)
{
    CommentTextView measure;
    measure.setAttributedText(contentText(content, lineSpacing));
    return measure.heightForWidth(std::max<qreal>(1, width));
}

QString NovelDetailLongCmtTableViewCell::shownContent() const
{
    return m_contentLabel->shownText();
}

QImage NovelDetailLongCmtTableViewCell::placeholder()
{
    return platform::imageNamed(QStringLiteral("default_comment_icon.png"));
}

void NovelDetailLongCmtTableViewCell::configCellData(const QString &avatarUrl, const QString &title,
                                                     const QString &diaplayName, qint64 replayCount, qint64 usefulCount,
                                                     float point, const QString &timeString, const QString &content,
                                                     double contentLineSpancing, const QString &roseName)
{
    CoverImageLoader::load(m_iconImageView, avatarUrl, placeholder());
    m_titleLabel->setText(localText(title));
    m_pointView->changeStarForegroundViewWithScore(point);
    m_nameLabel->setAttributedText(NovelDetailShortCmtTableViewCell::nameWithRole(diaplayName, roseName, Palette::greyF(0.3)));
    m_contentLabel->setAttributedText(content.isNull() ? platform::AttributedString()
                                                       : contentText(content, contentLineSpancing));
    m_timeLabel->setText(localText(NovelDetailShortCmtTableViewCell::shownTime(timeString)));
    m_replayCountLabel->setText(QString::number(replayCount));
    m_usefulCountLabel->setText(QString::number(usefulCount));
    m_usefulCount = usefulCount;
    setNeedsLayout();
}

void NovelDetailLongCmtTableViewCell::myBtnPress(platform::Button *sender)
{
    // One successful vote per display: the shown count is above the given one then.
    if (sender->tag() == UsefulTag && m_usefulCountLabel->text().trimmed().toLongLong() > m_usefulCount)
        return;
    if (m_delegate)
        m_delegate->NovelDetailLongCmtTableViewCellDelegatePress(sender->tag(), m_cmtId, m_curRow, this);
}

void NovelDetailLongCmtTableViewCell::displayRowLabel()
{
    const QRectF start(bounds().width() - 45, bounds().height() - 64, 30, 21);
    m_addOneLabel->setFrame(start);
    m_addOneLabel->setAlpha(1);
    m_addOneLabel->setHidden(false);
    m_addOneLabel->raise();
    m_usefulCountLabel->setText(QStringLiteral("  %1").arg(m_usefulCount + 1));
    setNeedsLayout();
    QPointer<NovelDetailLongCmtTableViewCell> self(this);
    platform::Animation(1.0).alpha(m_addOneLabel, 0).frame(m_addOneLabel, start.translated(0, -40)).start([self, start] {
        if (!self)
            return;
        self->m_addOneLabel->setHidden(true);
        self->m_addOneLabel->setFrame(start);
    });
}

void NovelDetailLongCmtTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = bounds().width();
    const qreal h = bounds().height();
    const qreal textWidth = std::max<qreal>(0, w - kTextLeft - 12);
    m_iconImageView->setFrame(QRectF(10, 10, kRightCmtsAvatar, kRightCmtsAvatar));
    m_titleLabel->setFrame(QRectF(kTextLeft, 8, textWidth - 100, 20));
    m_pointView->setFrame(QRectF(w - 102, 10, 90, 16));
    m_nameLabel->setFrame(QRectF(kTextLeft, 30, textWidth, 18));
    m_timeLabel->setFrame(QRectF(kTextLeft, 50, textWidth, 16));
    // The text starts under the time: its frame holds its lines (four in a list, all of
    // them on the comment's own panel), within the room above the boxes.
    const qreal text = m_contentLabel->heightForWidth(textWidth, m_type == 2 ? 0 : kListLines);
    m_contentLabel->setFrame(QRectF(kTextLeft, 72, textWidth, std::min(std::ceil(text), std::max<qreal>(0, h - 72 - 44))));
    // Each box is wide enough for its whole count.
    const auto boxFor = [](platform::Label *count) {
        const qreal countWidth = platform::TextMeasure::boundingSize(count->text(), count->font(), 1e4).width();
        return QSizeF(std::max<qreal>(70, 30 + std::ceil(countWidth) + 8), 26);
    };
    const QSizeF useful = boxFor(m_usefulCountLabel);
    const QSizeF replay = boxFor(m_replayCountLabel);
    m_usefulView->setFrame(QRectF(QPointF(w - 12 - useful.width(), h - 36), useful));
    m_replayView->setFrame(QRectF(QPointF(w - 24 - useful.width() - replay.width(), h - 36), replay));
    for (const auto &[view, icon, count, button] :
         {std::tuple{m_replayView, m_replayIconLabel, m_replayCountLabel, m_replayBtn},
          std::tuple{m_usefulView, m_usefulIconLabel, m_usefulCountLabel, m_usefulBtn}}) {
        const QSizeF box = view->bounds().size();
        view->layer()->setCornerRadius(box.height() / 2);
        icon->setFrame(QRectF(10, 4, 18, 18));
        count->setFrame(QRectF(30, 4, box.width() - 34, 18));
        button->setFrame(QRectF(QPointF(), box));
    }
}

// --- Panel -------------------------------------------------------------------------------------

NovelDetailRightCmtsListlTableViewCell::NovelDetailRightCmtsListlTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent), m_tableView(new QKTableView)
{
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(Qt::transparent);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->registerClass<NovelDetailShortCmtTableViewCell>(NovelDetailShortCmtTableViewCell::reuseId);
    m_tableView->registerClass<NovelDetailLongCmtTableViewCell>(NovelDetailLongCmtTableViewCell::reuseId);
    m_tableView->setEstimatedRowHeight(44);
    m_tableView->setEnableRefresh(true);
    m_tableView->setEnableLoadMore(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    contentView()->addSubview(m_tableView);
}

NovelDetailRightCmtsListlTableViewCell::~NovelDetailRightCmtsListlTableViewCell()
{
    m_delegate = nullptr;
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

void NovelDetailRightCmtsListlTableViewCell::setCommentViewModel(NovelCommentViewModel *model)
{
    if (m_model || !model)
        return;
    m_model = model;
    m_commentType = model->cmtType();
    m_nid = model->novelId();
    initViewModelSigal();
    m_model->loadData();
}

void NovelDetailRightCmtsListlTableViewCell::initViewModelSigal()
{
    QPointer<NovelDetailRightCmtsListlTableViewCell> self(this);
    NovelCommentViewModel *model = m_model;
    m_likeModel = std::make_shared<LongCmtDetailViewModel>(0);
    m_tableView->setWhenRefreshStart([self, model] {
        if (self)
            model->reloadData();
    });
    m_subscriptions << m_model->reladFromRemoteSignal().subscribe([self](qint64 value) {
        if (self && value == 1 && self->m_fromVC)
            hud_show(self->m_fromVC.data());
    });
    m_subscriptions << m_model->reloadSignal().subscribe(
        [self](const QString &text) { platform::Dispatch::mainAsync(self, [self, text] { self->listAnswered(text); }); });
    m_subscriptions << m_likeModel->favSignal().subscribe(
        [self](const QString &text) { platform::Dispatch::mainAsync(self, [self, text] { self->favAnswered(text); }); });
}

void NovelDetailRightCmtsListlTableViewCell::listAnswered(const QString &text)
{
    if (m_fromVC)
        hud_hide(m_fromVC.data());
    m_tableView->finishLoading();
    if (text == QLatin1String("200"))
        m_tableView->reloadData();
    else if (!text.isEmpty() && m_fromVC)
        hud_showTips(m_fromVC.data(), text, 1.5);
}

void NovelDetailRightCmtsListlTableViewCell::favAnswered(const QString &text)
{
    if (text == QLatin1String("201") || text == QLatin1String("200")) {
        if (m_model)
            m_model->addLongCmtFavCount(m_curFavRow);
        if (m_favLongCmtCell)
            m_favLongCmtCell->displayRowLabel();
        return;
    }
    if (!text.isEmpty() && m_fromVC)
        hud_showTips(m_fromVC.data(), text, 1.5);
}

void NovelDetailRightCmtsListlTableViewCell::configCellData(qint64 kind, qint64 novelId)
{
    if (kind == m_commentType && novelId == m_nid)
        return;
    m_commentType = kind;
    m_nid = novelId;
    // The lists are the main thread's; the model reads its cache off it by itself. The rows
    // follow when its answer comes.
    if (m_model)
        m_model->changeCommetnType(kind, novelId);
}

QVariant NovelDetailRightCmtsListlTableViewCell::commentAt(const platform::IndexPath &indexPath) const
{
    if (!m_model)
        return {};
    QVariantList list;
    if (m_commentType == Long)
        list = indexPath.section == 0 ? m_model->longCmtList() : QVariantList();
    else
        list = indexPath.section == 0 ? m_model->shortStickCmtList() : m_model->shortNormalCmtList();
    if (indexPath.row < 0 || indexPath.row >= list.size())
        return {};
    return list.at(indexPath.row);
}

int NovelDetailRightCmtsListlTableViewCell::numberOfSectionsInTableView(platform::TableView *)
{
    return m_commentType == Long ? 1 : 2;
}

int NovelDetailRightCmtsListlTableViewCell::numberOfRowsInSection(platform::TableView *, int section)
{
    if (!m_model)
        return 0;
    if (m_commentType == Long)
        return section == 0 ? int(m_model->longCmtList().size()) : 0;
    return int(section == 0 ? m_model->shortStickCmtList().size() : m_model->shortNormalCmtList().size());
}

qreal NovelDetailRightCmtsListlTableViewCell::rowHeight(qint64 kind, const QVariant &comment) const
{
    const BookLibCommentDetail detail(comment);
    const QString content = detail.content();
    const qreal width = std::max<qreal>(1, m_tableView->frame().width() - NovelDetailShortCmtTableViewCell::kSideInsets);
    if (kind == Long) {
        if (!comment.isValid() || content.isEmpty())
            return kLongEmptyHeight;
        const qreal text = NovelDetailLongCmtTableViewCell::contentHeight(content, width, kRightCmtsLineSpacing);
        return std::min(kLongMaxHeight, text + kLongEmptyHeight);
    }
    if (!comment.isValid() || content.isEmpty())
        return kShortEmptyHeight;
    CommentTextView measure;
    measure.setAttributedText(CommentService::comment(content, NovelDetailShortCmtTableViewCell::kContentFontSize,
                                                      Palette::textGrey, std::max<qint64>(0, detail.extType()),
                                                      kRightCmtsLineSpacing));
    return measure.heightForWidth(width) + kShortEmptyHeight;
}

qreal NovelDetailRightCmtsListlTableViewCell::heightForRowAtIndexPath(platform::TableView *,
                                                                      const platform::IndexPath &indexPath)
{
    return rowHeight(m_commentType, commentAt(indexPath));
}

void NovelDetailRightCmtsListlTableViewCell::pageIfNearEnd(const platform::IndexPath &indexPath)
{
    if (!m_model)
        return;
    const qint64 n = m_commentType == Long ? m_model->longCmtList().size() : m_model->shortNormalCmtList().size();
    if (asksNextPage(n, indexPath.row))
        m_model->loadNextPageData();
}

platform::TableViewCell *NovelDetailRightCmtsListlTableViewCell::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                       const platform::IndexPath &indexPath)
{
    const QVariant comment = commentAt(indexPath);
    const BookLibCommentDetail detail(comment);
    pageIfNearEnd(indexPath);
    if (m_commentType == Long) {
        auto *cell = static_cast<NovelDetailLongCmtTableViewCell *>(
            tableView->dequeueReusableCell(NovelDetailLongCmtTableViewCell::reuseId, indexPath));
        cell->configCellData(detail.avatar(), detail.title(), detail.displayName(), detail.replyNum(), detail.favCount(),
                             detail.point(), detail.createTime(), detail.content(), kRightCmtsLineSpacing, detail.roleName());
        cell->setDelegate(this);
        cell->setCmtId(detail.commentId());
        cell->setCurRow(indexPath.row);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        return cell;
    }
    auto *cell = static_cast<NovelDetailShortCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailShortCmtTableViewCell::reuseId, indexPath));
    cell->setType(NovelDetailShortCmtTableViewCell::Head);
    cell->configCellData(detail.avatar(), detail.displayName(), detail.roleName(), detail.replyNum(), detail.createTime(),
                         detail.content(), kRightCmtsLineSpacing, std::max(0, detail.extType()),
                         std::max(0, detail.vipLevel()));
    if (indexPath.section == 0)
        cell->setTopStyle();
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    return cell;
}

void NovelDetailRightCmtsListlTableViewCell::didSelectRowAtIndexPath(platform::TableView *,
                                                                     const platform::IndexPath &indexPath)
{
    if (m_delegate)
        m_delegate->novelDetailRightCmtsListlTableViewCellSelected(m_commentType, commentAt(indexPath).toMap());
}

void NovelDetailRightCmtsListlTableViewCell::NovelDetailLongCmtTableViewCellDelegatePress(
    qint64 tag, qint64 cmtId, qint64 row, NovelDetailLongCmtTableViewCell *lcmtCell)
{
    if (m_commentType != Long)
        return;
    const QVariant review = commentAt(platform::IndexPath{0, int(row)});
    if (tag == NovelDetailLongCmtTableViewCell::ReplyTag) {
        if (m_delegate)
            m_delegate->novelDetailRightCmtsListlTableViewCellSelected(Long, review.toMap());
        return;
    }
    if (tag != NovelDetailLongCmtTableViewCell::UsefulTag || !review.isValid())
        return;
    lcmtFavourToServer(cmtId, row, lcmtCell);
}

void NovelDetailRightCmtsListlTableViewCell::lcmtFavourToServer(qint64 cmtId, qint64 row, NovelDetailLongCmtTableViewCell *cell)
{
    m_curFavRow = row;
    m_favLongCmtCell = cell;
    if (m_likeModel)
        m_likeModel->favorComment(cmtId);
}

void NovelDetailRightCmtsListlTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QRectF area = contentView()->bounds();
    if (m_tableView->frame() != area) {
        m_tableView->setFrame(area);
        m_tableView->reloadData();
    }
}
