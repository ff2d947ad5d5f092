#include "platform/ImagePickerController.h"

#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/PictureDecoding.h"
#include "platform/ProgressHUD.h"
#include "platform/StatusBar.h"

#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>

namespace platform {

namespace {

constexpr bool cameraAvailable = false;
constexpr bool libraryAvailable = true;
QString libraryFolder;

const QString kCellIdentifier = QStringLiteral("LibraryThumbnail");
constexpr qreal kSpacing = 2;
constexpr int kFewestColumns = 4;
constexpr qreal kWidestThumbnail = 100;
// Enough for a few screens of thumbnails on the widest screen.
constexpr qsizetype kThumbnailBytes = 24 * 1024 * 1024;

class ThumbnailCell : public CollectionViewCell {
public:
    explicit ThumbnailCell(const QString &identifier) : CollectionViewCell(identifier)
    {
        m_picture = new ImageView(contentView());
        m_picture->setFrame(contentView()->bounds());
        m_picture->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        m_picture->setContentMode(ImageView::ContentMode::ScaleAspectFill);
        // The tile's grey stands until its thumbnail is decoded.
        m_picture->setBackgroundColor(QColor(235, 235, 240));
    }
    void show(const QString &path, const QImage &thumbnail)
    {
        m_path = path;
        m_picture->setImage(thumbnail);
    }
    QString path() const { return m_path; }
    void prepareForReuse() override { show(QString(), QImage()); }

private:
    ImageView *m_picture;
    QString m_path;
};

QStringList picturesIn(const QString &folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
                        QStringLiteral("*.gif"), QStringLiteral("*.webp")});
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name);
    QFileInfoList files = dir.entryInfoList();
    // The newest first, as the library shows its latest pictures; the name orders pictures of one moment.
    std::stable_sort(files.begin(), files.end(),
                     [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    QStringList paths;
    for (const QFileInfo &file : std::as_const(files))
        paths << file.absoluteFilePath();
    return paths;
}

} // namespace

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    return type == SourceType::Camera ? cameraAvailable : libraryAvailable;
}

bool ImagePickerController::isCameraDeviceAvailable(CameraDevice)
{
    return cameraAvailable;
}

void ImagePickerController::setLibraryFolder(const QString &folder)
{
    libraryFolder = folder;
}

ImagePickerController::ImagePickerController(QObject *parent) : ViewController(parent), m_thumbnails(kThumbnailBytes)
{
}

ImagePickerController::~ImagePickerController() = default;

void ImagePickerController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    m_paths = picturesIn(libraryFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                                 : libraryFolder);

    auto layout = std::make_unique<CollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(kSpacing);
    layout->setMinimumLineSpacing(kSpacing);
    m_grid = new CollectionView(QRectF(), std::move(layout), view());
    m_grid->setBackgroundColor(Qt::white);
    m_grid->registerClass<ThumbnailCell>(kCellIdentifier);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);

    m_bar = new NavigationBar(view());
    m_bar->setTitle(QStringLiteral("照片"));
    m_cancelButton = new Button(m_bar);
    m_cancelButton->setTitle(QStringLiteral("取消"));
    m_cancelButton->setTitleColor(m_bar->tintColor());
    m_cancelButton->setTitleFont(Font::systemFont(17));
    m_cancelButton->setBackgroundColor(Qt::transparent);
    connect(m_cancelButton, &Button::touchUpInside, this, &ImagePickerController::cancel);
    viewDidLayoutSubviews();
}

void ImagePickerController::viewDidLayoutSubviews()
{
    if (!m_grid)
        return;
    const QRectF box = view()->bounds();
    const qreal barHeight = StatusBar::topBarHeight(this);
    m_bar->setFrame(QRectF(0, 0, box.width(), barHeight));
    m_cancelButton->setFrame(QRectF(box.width() - 66, StatusBar::heightOver(this), 60, StatusBar::barHeightBelow));
    m_grid->setFrame(QRectF(0, barHeight, box.width(), qMax<qreal>(0, box.height() - barHeight)));

    const int columns = qMax(kFewestColumns, int(box.width() / kWidestThumbnail));
    const qreal side = qMax<qreal>(1, (box.width() - (columns - 1) * kSpacing) / columns);
    auto *flow = static_cast<CollectionViewFlowLayout *>(m_grid->collectionViewLayout());
    if (flow->itemSize() == QSizeF(side, side))
        return;
    flow->setItemSize(QSizeF(side, side));
    const QSize pixels = (QSizeF(side, side) * view()->devicePixelRatioF()).toSize();
    if (pixels != m_thumbnailPixels) {
        m_thumbnailPixels = pixels;
        m_thumbnails.clear();
    }
    m_grid->reloadData();
}

int ImagePickerController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_paths.size());
}

CollectionViewCell *ImagePickerController::cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell = static_cast<ThumbnailCell *>(collectionView->dequeueReusableCell(kCellIdentifier, indexPath));
    const QString path = m_paths.value(indexPath.row);
    const QImage thumbnail = thumbnailForPath(path);
    cell->show(path, thumbnail);
    if (thumbnail.isNull())
        decodeThumbnail(path);
    return cell;
}

void ImagePickerController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    pickFile(m_paths.value(indexPath.row));
}

QImage ImagePickerController::thumbnailForPath(const QString &path) const
{
    const QImage *thumbnail = m_thumbnails.object(path);
    return thumbnail ? *thumbnail : QImage();
}

void ImagePickerController::decodeThumbnail(const QString &path)
{
    if (m_decoding.contains(path) || m_thumbnailPixels.isEmpty())
        return;
    m_decoding.insert(path);
    const QSize pixels = m_thumbnailPixels;
    const qreal ratio = view()->devicePixelRatioF();
    Dispatch::globalAsync(Dispatch::Priority::Default, [guard = QPointer<ImagePickerController>(this), path, pixels, ratio] {
        // As the views decode pictures from outside: a format or a size decoded whole
        // beyond the budget for it keeps its grey tile rather than taking hundreds of
        // megabytes a thumbnail while the grid fills.
        QImage thumbnail = PictureDecoding::fromFile(path, pixels, Qt::KeepAspectRatioByExpanding, nullptr,
                                                     PictureDecoding::Formats::Served);
        thumbnail.setDevicePixelRatio(ratio);
        Dispatch::mainAsync([guard, path, pixels, thumbnail] {
            if (!guard)
                return;
            // A thumbnail decoded for tiles of another size is asked for again when shown.
            if (pixels == guard->m_thumbnailPixels)
                guard->thumbnailDecoded(path, thumbnail);
            else
                guard->m_decoding.remove(path);
        });
    });
}

void ImagePickerController::thumbnailDecoded(const QString &path, const QImage &thumbnail)
{
    m_decoding.remove(path);
    // A file that is no picture keeps its grey tile; an empty image stands for it, so it
    // is not read again while the grid scrolls.
    m_thumbnails.insert(path, new QImage(thumbnail), qMax<qsizetype>(1, thumbnail.sizeInBytes()));
    for (CollectionViewCell *cell : m_grid->visibleCells()) {
        auto *tile = static_cast<ThumbnailCell *>(cell);
        if (tile->path() == path)
            tile->show(path, thumbnail);
    }
}

QSize ImagePickerController::pickedPixels(QImageReader &reader)
{
    // A JPEG decoder reduces by eighths: at one of them the picture needs no second
    // scaling, which would hold both sizes at once.
    const QSize stored = reader.size();
    if (reader.format() == "jpeg" && !stored.isEmpty()) {
        for (int eighths = 8; eighths >= 1; --eighths) {
            const QSize reduced(int((qint64(stored.width()) * eighths + 7) / 8),
                                int((qint64(stored.height()) * eighths + 7) / 8));
            if (reduced.width() <= kPickedSide && reduced.height() <= kPickedSide)
                return reduced;
        }
    }
    return {kPickedSide, kPickedSide};
}

bool ImagePickerController::pickFile(const QString &path)
{
    if (m_picking)
        return false;
    const quint64 pick = ++m_pick;
    m_picking = true;
    Dispatch::globalAsync(Dispatch::Priority::Default, [guard = QPointer<ImagePickerController>(this), path, pick] {
        QImageReader reader(path);
        reader.setAutoTransform(false);
        PickedMedia media;
        media.path = path;
        media.orientation = reader.transformation();
        media.originalImage = PictureDecoding::read(reader, pickedPixels(reader), Qt::KeepAspectRatio);
        Dispatch::mainAsync([guard, pick, media] {
            if (guard)
                guard->picked(pick, media);
        });
    });
    return true;
}

void ImagePickerController::picked(quint64 pick, const PickedMedia &media)
{
    // Cancelled, or picked again, meanwhile.
    if (pick != m_pick)
        return;
    m_picking = false;
    if (media.originalImage.isNull()) {
        ProgressHUD *tip = ProgressHUD::showTipAddedTo(view(), true);
        tip->setLabelText(refusedTip());
        tip->hideAfter(std::chrono::seconds(2));
        return;
    }
    if (m_delegate)
        m_delegate->imagePickerControllerDidFinishPicking(this, media);
}

QString ImagePickerController::refusedTip()
{
    return QStringLiteral("无法打开这张图片");
}

void ImagePickerController::cancel()
{
    ++m_pick;
    m_picking = false;
    if (m_delegate)
        m_delegate->imagePickerControllerDidCancel(this);
}

} // namespace platform
