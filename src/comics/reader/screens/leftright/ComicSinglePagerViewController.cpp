#include "comics/reader/screens/leftright/ComicSinglePagerViewController.h"

#include "comics/reader/screens/leftright/ComicSingleChapterVieModel.h"
#include "comics/reader/screens/leftright/ZRPhotoView.h"
#include "comics/reader/screens/reader/ComicPictureDecoder.h"
#include "comics/reader/screens/reader/ComicPictureSize.h"
#include "comics/reader/screens/reader/ComicReaderFooterView.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "foundation/values/AppFont.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"

#include <QPointer>

#include <chrono>

ComicSinglePagerViewController::ComicSinglePagerViewController(std::unique_ptr<ComicSingleChapterVieModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    if (m_viewModel->hasPicture(m_viewModel->curentIndex))
        m_expectedSize = ComicPictureSize::fromUrl(m_viewModel->pictureUrl());
}

ComicSinglePagerViewController::~ComicSinglePagerViewController()
{
    m_timer.stop();
}

void ComicSinglePagerViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    const QRectF bounds = pictureArea(view()->bounds().isEmpty() ? platform::Screen::mainBounds() : view()->bounds());
    m_tipLabel = new platform::Label(view());
    m_tipLabel->setFont(AppFont::hyQiHei(30));
    m_tipLabel->setTextColor(QColor(120, 120, 120));
    m_tipLabel->setTextAlignment(Qt::AlignCenter);
    m_tipLabel->setText(QString::number(m_viewModel->curentIndex + 1));
    m_tipLabel->setFrame(bounds);
    QSizeF expected = m_expectedSize;
    if (expected.width() <= 0)
        expected.setWidth(bounds.width());
    if (expected.height() <= 0)
        expected.setHeight(bounds.height());
    m_scrollView = new ZRPhotoView(bounds, expected, view());
    m_footer = new ComicReaderFooterView(view());
    if (m_menuShown)
        m_footer->followMenu(*m_menuShown);
    viewDidLayoutSubviews();
    loadImage();
    updateTime();

    const QPointer<ComicSinglePagerViewController> self(this);
    platform::NotificationCenter::defaultCenter().observe(
        this, ComicChapterPicturesService::kDownloadFinishNotification, [self](const platform::Notification &notice) {
            platform::Dispatch::mainAsync(self, [self, info = notice.userInfo] {
                if (self)
                    self->pictureArrived(info);
            });
        });
}

void ComicSinglePagerViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (!m_timer.isActive())
        m_timer.start(std::chrono::seconds(2), true, [this] { updateTime(); });
}

void ComicSinglePagerViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_timer.stop();
}

void ComicSinglePagerViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    if (!m_scrollView)
        return;
    const QRectF bounds = view()->bounds();
    if (bounds.isEmpty())
        return;
    // The picture fits the page above the footer: a page taller than the screen is wide
    // (any page on a tablet in landscape) would otherwise lose its foot under it.
    const QRectF page = pictureArea(bounds);
    m_tipLabel->setFrame(page);
    m_scrollView->setFrame(page);
    m_footer->setFrame(QRectF(0, page.bottom(), bounds.width(), ComicReaderFooterView::kHeight));
    m_footer->raise();
}

QRectF ComicSinglePagerViewController::pictureArea(const QRectF &bounds)
{
    return QRectF(bounds.topLeft(), QSizeF(bounds.width(), qMax<qreal>(0, bounds.height() - ComicReaderFooterView::kHeight)));
}

QSize ComicSinglePagerViewController::pixels() const
{
    const QSizeF shown = (m_scrollView ? m_scrollView->frame().size() : platform::Screen::mainBounds().size());
    return (shown * platform::Device::scale()).toSize();
}

void ComicSinglePagerViewController::loadImage()
{
    const QString url = m_viewModel->pictureUrl();
    if (url.isEmpty() || !m_scrollView || !m_scrollView->getImage().isNull() || m_decoding)
        return;
    ComicChapterPicturesService &pictures = ComicChapterPicturesService::sharedInstance();
    const QString file = pictures.imagePath(url, m_viewModel->comicId, m_viewModel->pathName);
    if (file.isNull()) {
        pictures.fetchImage(url, m_viewModel->comicId, m_viewModel->pathName, true);
        return;
    }
    const QImage cached = ComicPictureDecoder::shared().cached(file, pixels());
    if (!cached.isNull()) {
        m_scrollView->resetImage(cached);
        return;
    }
    m_decoding = true;
    const QPointer<ComicSinglePagerViewController> self(this);
    ComicPictureDecoder::shared().request(
        file, pixels(), ComicPictureDecoder::Priority::Visible, this, [self](const QImage &image) {
            if (!self)
                return;
            self->m_decoding = false;
            if (image.isNull()) {
                self->m_tipLabel->setFont(AppFont::hyQiHei(17));
                self->m_tipLabel->setNumberOfLines(0);
                self->m_tipLabel->setText(ComicPictureDecoder::unshowableTip(self->m_viewModel->curentIndex + 1));
            }
            self->m_scrollView->resetImage(image);
        });
}

void ComicSinglePagerViewController::pictureArrived(const QVariantMap &userInfo)
{
    if (userInfo.value(QStringLiteral("comicId")).toLongLong() != m_viewModel->comicId
        || userInfo.value(QStringLiteral("pathName")).toString() != m_viewModel->pathName
        || userInfo.value(QStringLiteral("picUrl")).toString() != m_viewModel->pictureUrl())
        return;
    loadImage();
}

void ComicSinglePagerViewController::updateTime()
{
    m_footer->updateTime();
    updateCurReaderInfo();
}

void ComicSinglePagerViewController::updateCurReaderInfo()
{
    m_footer->setReadingLine(m_viewModel->title, m_viewModel->curentIndex + 1, m_viewModel->pictureCount());
}
