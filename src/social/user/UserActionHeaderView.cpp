#include "social/user/UserActionHeaderView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"
#include "social/user/UserViewModel.h"

// ---- a tab ----------------------------------------------------------------------------

UserActionCollectionViewCell::UserActionCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_titleDict(attributeFontSize(14, kTitleColor)),
      m_focusTitleDict(attributeFontSize(14, kFocusColor)),
      m_countDict(attributeFontSize(10, kCountColor)),
      m_iconLabel(new platform::Label(contentView())),
      m_nameLabel(new platform::Label(contentView())),
      m_currentFlagView(new platform::View(contentView())),
      m_splitLineView(new platform::View(contentView()))
{
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(20));
    m_iconLabel->setTextAlignment(Qt::AlignCenter);
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    m_currentFlagView->setBackgroundColor(kFocusColor);
    m_splitLineView->setBackgroundColor(QColor(221, 221, 221));
    unfocus();
}

platform::TextAttributes UserActionCollectionViewCell::attributeFontSize(qreal size, const QColor &textColor)
{
    platform::TextAttributes attributes;
    attributes.font = AppFont::hyQiHei(size);
    attributes.foregroundColor = textColor;
    return attributes;
}

void UserActionCollectionViewCell::unfocus()
{
    m_currentFlagView->setHidden(true);
    m_iconLabel->setTextColor(kTitleColor);
    m_splitLineWidth = hairline();
}

void UserActionCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    unfocus();
}

void UserActionCollectionViewCell::feed()
{
    fillData(UserViewModel::FeedTab, -1, QStringLiteral("动态"), 0xE92D);
}

void UserActionCollectionViewCell::album(qint64 count)
{
    fillData(UserViewModel::AlbumTab, count, QStringLiteral("音频"), 0xE933);
}

void UserActionCollectionViewCell::novel(qint64 count)
{
    fillData(UserViewModel::NovelTab, count, QStringLiteral("小说"), 0xE957);
}

void UserActionCollectionViewCell::comment(qint64 count)
{
    fillData(UserViewModel::CommentTab, count, QStringLiteral("书评"), 0xF044);
}

void UserActionCollectionViewCell::fav(qint64 count)
{
    fillData(UserViewModel::FavTab, count, QStringLiteral("收藏"), 0xF004);
}

void UserActionCollectionViewCell::fillData(qint64 type, qint64 count, const QString &name, char16_t icon)
{
    m_actionType = type;
    m_count = count;
    m_name = localText(name);
    m_iconLabel->setText(QString(QChar(icon)));
    m_nameLabel->setAttributedText(attributedStringWithTitle(m_name, m_count, false));
}

void UserActionCollectionViewCell::focus(qint64 index)
{
    if (index != m_actionType)
        return;
    m_currentFlagView->setHidden(false);
    m_iconLabel->setTextColor(kFocusColor);
    m_nameLabel->setAttributedText(attributedStringWithTitle(m_name, m_count, true));
}

platform::AttributedString UserActionCollectionViewCell::attributedStringWithTitle(const QString &title, qint64 count,
                                                                                   bool focus) const
{
    platform::AttributedString text(title, focus ? m_focusTitleDict : m_titleDict);
    if (count < 0)
        return text;
    const QString number = QLatin1Char(' ') + localText(QString::number(count));
    platform::AttributedString whole(title + number, focus ? m_focusTitleDict : m_titleDict);
    whole.addAttributes(int(title.size()), int(number.size()), m_countDict);
    return whole;
}

void UserActionCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const qreal w = width();
    const qreal h = height();
    m_iconLabel->setFrame(QRectF(0, 8, w, 24));
    m_nameLabel->setFrame(QRectF(0, 34, w, 20));
    m_currentFlagView->setFrame(QRectF(w / 4, h - 2, w / 2, 2));
    m_splitLineView->setFrame(QRectF(w - m_splitLineWidth, 16, m_splitLineWidth, h - 32));
}

// ---- the strip ------------------------------------------------------------------------

UserActionHeaderView *UserActionHeaderView::instanceWithModel(UserViewModel *viewModel)
{
    auto *header = new UserActionHeaderView;
    header->setViewModel(viewModel);
    return header;
}

UserActionHeaderView::UserActionHeaderView(QWidget *parent)
    : platform::View(QRectF(0, 0, platform::Screen::mainBounds().width(), kHeight), parent),
      m_actionCollectionView(new platform::CollectionView(QRectF(), nullptr, this)),
      m_lineView(new platform::View(this))
{
    setBackgroundColor(Qt::white);
    m_actionCollectionView->setBackgroundColor(Qt::white);
    m_actionCollectionView->registerClass<UserActionCollectionViewCell>(UserActionCollectionViewCell::kIdentifier);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_actionCollectionView->collectionViewLayout())) {
        flow->setMinimumInteritemSpacing(0);
        flow->setMinimumLineSpacing(0);
    }
    m_actionCollectionView->setDataSource(this);
    m_actionCollectionView->setDelegate(this);
    m_lineView->setBackgroundColor(QColor(221, 221, 221));
    updateConstraints();
}

void UserActionHeaderView::reloadData()
{
    m_actionCollectionView->reloadData();
}

void UserActionHeaderView::updateConstraints()
{
    reloadData();
    m_lineHeight = hairline();
    setNeedsLayout();
}

void UserActionHeaderView::layoutSubviews()
{
    platform::View::layoutSubviews();
    m_actionCollectionView->setFrame(QRectF(0, kStatusBand, width(), height() - kStatusBand - m_lineHeight));
    m_lineView->setFrame(QRectF(0, height() - m_lineHeight, width(), m_lineHeight));
}

int UserActionHeaderView::numberOfItemsInSection(platform::CollectionView *, int)
{
    return UserViewModel::kTabCount;
}

platform::CollectionViewCell *UserActionHeaderView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                           const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<UserActionCollectionViewCell *>(
        collectionView->dequeueReusableCell(UserActionCollectionViewCell::kIdentifier, indexPath));
    const UserViewModel *model = m_viewModel;
    switch (indexPath.row) {
    case UserViewModel::FeedTab: cell->feed(); break;
    case UserViewModel::AlbumTab: cell->album(model ? model->albumCount() : -1); break;
    case UserViewModel::NovelTab: cell->novel(model ? model->novelCount() : -1); break;
    case UserViewModel::CommentTab: cell->comment(model ? model->commentCount() : -1); break;
    default: cell->fav(model ? model->favCount() : -1); break;
    }
    // Lines stand between tabs, not after the last.
    cell->splitLineView()->setHidden(indexPath.row == UserViewModel::kTabCount - 1);
    if (model)
        cell->focus(model->currentTabIndex());
    return cell;
}

QSizeF UserActionHeaderView::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                    const platform::IndexPath &)
{
    return {platform::Screen::mainBounds().width() / UserViewModel::kTabCount, 64};
}

void UserActionHeaderView::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    if (m_viewModel)
        m_viewModel->changeActionType(indexPath.row);
}
