#include "detail/phone/NovelDetailActionTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "detail/phone/NovelDetailActionCollectionViewCell.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

NovelDetailActionTableViewCell::NovelDetailActionTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_actionCollectionView(new platform::CollectionView),
      m_audioEnterView(new platform::View),
      m_audioIconLabel(new platform::Label),
      m_audioTipsLabel(new platform::Label),
      m_audioUpdateTimeLabel(new platform::Label),
      m_audioCountLabel(new platform::Label),
      m_plusLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    auto *layout = dynamic_cast<platform::CollectionViewFlowLayout *>(m_actionCollectionView->collectionViewLayout());
    if (layout) {
        layout->setMinimumInteritemSpacing(0);
        layout->setMinimumLineSpacing(0);
    }
    m_actionCollectionView->setBackgroundColor(Qt::white);
    m_actionCollectionView->registerClass<NovelDetailActionCollectionViewCell>(NovelDetailActionCollectionViewCell::reuseId);
    m_actionCollectionView->setDataSource(this);
    m_actionCollectionView->setDelegate(this);

    m_audioEnterView->setBackgroundColor(Palette::detailRose);
    m_audioEnterView->layer()->setCornerRadius(4);
    m_audioIconLabel->setAttributedText([] {
        IcomoonIcon music = IcomoonIcon::musicWithSize(12);
        music.setForegroundColor(Qt::white);
        return music.attributedString();
    }());
    m_audioTipsLabel->setFont(AppFont::hyQiHei(13));
    m_audioTipsLabel->setTextColor(Qt::white);
    m_audioTipsLabel->setText(localText("小说音频版"));
    for (platform::Label *label : {m_audioUpdateTimeLabel, m_audioCountLabel}) {
        label->setFont(AppFont::hyQiHei(11));
        label->setTextColor(QColor(255, 255, 255, 220));
    }
    m_audioCountLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (platform::View *view : std::initializer_list<platform::View *>{m_audioIconLabel, m_audioTipsLabel,
                                                                        m_audioUpdateTimeLabel, m_audioCountLabel})
        m_audioEnterView->addSubview(view);
    m_audioEnterView->setUserInteractionEnabled(true);
    m_audioEnterView->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { tapAudioEnter(); }, this));
    m_audioEnterView->setHidden(true);

    NovelDetailActionCollectionViewCell::stylePlusLabel(m_plusLabel);

    contentView()->addSubview(m_actionCollectionView);
    contentView()->addSubview(m_audioEnterView);
    contentView()->addSubview(m_plusLabel);
}

NovelDetailActionTableViewCell::~NovelDetailActionTableViewCell()
{
    m_markSubscription.dispose();
    m_countUpSubscription.dispose();
}

void NovelDetailActionTableViewCell::bind(const std::shared_ptr<NovelDetailViewModel> &viewModel)
{
    if (m_viewModel || !viewModel)
        return;
    m_viewModel = viewModel;
    QPointer<NovelDetailActionTableViewCell> self(this);
    m_markSubscription = viewModel->addMarkSignal().subscribe([self](const QVariantMap &result) {
        if (!self)
            return;
        if (result.value(QStringLiteral("code")).toLongLong() == 1) {
            self->doPlusAnimator(1);
            return;
        }
        if (QWidget *window = UIWindowExtension::lastWindow())
            UIViewHudTips::hud_showSlowTips(window, localText(result.value(QStringLiteral("msg")).toString()));
    });
    m_countUpSubscription = viewModel->addCountUpSignal().subscribe([self](qint64 type) {
        if (!self)
            return;
        NovelDetailActionCollectionViewCell *current = self->currentActionCell();
        if (current && current->actionType() == type) {
            current->countUp();
            current->doPlusAnimator();
        }
    });
}

NovelDetailActionCollectionViewCell *NovelDetailActionTableViewCell::currentActionCell() const
{
    return m_currentActionCell.data();
}

int NovelDetailActionTableViewCell::columns() const
{
    return m_viewModel && m_viewModel->authorId() == -1 ? 3 : 5;
}

void NovelDetailActionTableViewCell::reloadData()
{
    if (!m_viewModel)
        return;
    m_audioEnterView->setHidden(!m_viewModel->hasAudio());
    const QString updated = m_viewModel->audioLastUpdateTime();
    m_audioUpdateTimeLabel->setText(updated.isNull() ? QLatin1String("")
                                                     : localText(QStringLiteral("（%1更新）").arg(updated)));
    m_audioCountLabel->setText(localText(QStringLiteral("共%1章节").arg(m_viewModel->audioCount())));
    m_actionCollectionView->reloadData();
}

int NovelDetailActionTableViewCell::numberOfItemsInSection(platform::CollectionView *, int)
{
    return m_viewModel ? columns() : 0;
}

QSizeF NovelDetailActionTableViewCell::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                              const platform::IndexPath &)
{
    return {DetailLook::shortSide() / columns(), kStripHeight};
}

platform::CollectionViewCell *NovelDetailActionTableViewCell::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                     const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailActionCollectionViewCell *>(
        collectionView->dequeueReusableCell(NovelDetailActionCollectionViewCell::reuseId, indexPath));
    const NovelDetailViewModel &model = *m_viewModel;
    const bool threeButtons = columns() == 3;
    switch (indexPath.item()) {
    case 0: cell->keep(model.markCount(), model.pocketed()); break;
    case 1: cell->thumbsUp(model.fav()); break;
    case 2: threeButtons ? cell->star(model.pointCount()) : cell->pay(); break;
    case 3: cell->ticket(model.ticket()); break;
    default: cell->star(model.pointCount()); break;
    }
    return cell;
}

void NovelDetailActionTableViewCell::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                              const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<NovelDetailActionCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell)
        cell->setSelected(false);
    m_currentActionCell = cell;
    if (cell && m_tapCellHandel)
        m_tapCellHandel(cell);
}

void NovelDetailActionTableViewCell::doPlusAnimator(qint64 column)
{
    if (m_isAnimator)
        return;
    const QRectF strip = m_actionCollectionView->frame();
    const qreal g = strip.width() / columns();
    const QSizeF plus(NovelDetailActionCollectionViewCell::kPlusWidth, NovelDetailActionCollectionViewCell::kPlusHeight);
    const qreal x = column * g + g / 2 - plus.width() / 2;
    const qreal base = strip.y() + 0.75 * strip.height();
    m_isAnimator = true;
    m_plusLabel->setAlpha(0);
    m_plusLabel->setHidden(false);
    m_plusLabel->setFrame(QRectF(QPointF(x, base - 10), plus));
    QPointer<NovelDetailActionTableViewCell> self(this);
    auto *placed = new platform::Animation(0.1);
    placed->frame(m_plusLabel, QRectF(QPointF(x, base - 10), plus)).start([self, placed, x, base, plus] {
        delete placed;
        if (!self)
            return;
        auto *rise = new platform::Animation(1.0);
        rise->frame(self->m_plusLabel, QRectF(QPointF(x, base - 50), plus)).alpha(self->m_plusLabel, 1);
        rise->start([self, rise, x, base, plus] {
            delete rise;
            if (!self)
                return;
            auto *fade = new platform::Animation(0.8);
            fade->frame(self->m_plusLabel, QRectF(QPointF(x, base - 100), plus)).alpha(self->m_plusLabel, 0);
            fade->start([self, fade] {
                delete fade;
                if (!self)
                    return;
                self->m_plusLabel->setHidden(true);
                self->m_plusLabel->setAlpha(1);
                self->m_isAnimator = false;
            });
        });
    });
}

void NovelDetailActionTableViewCell::tapAudioEnter()
{
    if (m_viewModel)
        AppService::toOpenAlbumWithNovelId(m_viewModel->novelId(), m_viewModel->albumId(), m_viewModel->authorName());
}

void NovelDetailActionTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_actionCollectionView->setFrame(QRectF(0, 0, w, kStripHeight));
    m_audioEnterView->setFrame(QRectF(15, kStripHeight + 6, w - 30, 38));
    m_audioIconLabel->setFrame(QRectF(10, 0, 16, 38));
    m_audioTipsLabel->setFrame(QRectF(30, 0, 80, 38));
    m_audioUpdateTimeLabel->setFrame(QRectF(110, 0, 140, 38));
    m_audioCountLabel->setFrame(QRectF(w - 30 - 110, 0, 100, 38));
}
