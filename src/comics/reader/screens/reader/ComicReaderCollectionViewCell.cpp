#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"

#include "comics/reader/screens/reader/ComicPictureDecoder.h"

#include "foundation/values/AppFont.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QPainter>

#include <cmath>

namespace {

// Pictures are decoded at about the size they are shown; what rounding leaves to scale
// (a cell's height in points is seldom whole) is scaled once, not at every paint of a
// scroll: the picture is kept as scaled to the view's pixels until it or their size
// changes.
class KeptScalePictureView : public platform::ImageView {
public:
    using ImageView::ImageView;

protected:
    void drawContent(QPainter &painter) override
    {
        const QImage picture = image();
        // Every pixel the view was given, as a picture filling its view covers them.
        const QRectF box(rect());
        if (picture.isNull() || box.size() == QSizeF(picture.size()) || !pixelAligned(painter) || size().isEmpty()) {
            ImageView::drawContent(painter);
            m_scaled = QImage();
            return;
        }
        if (m_scaled.size() != size() || m_scaledFrom != picture.cacheKey()) {
            // Drawn onto a transparent picture of the view's pixels as it would be onto
            // the device, so the kept picture shows the same pixels.
            m_scaled = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            m_scaled.fill(Qt::transparent);
            QPainter scaler(&m_scaled);
            scaler.setRenderHints(painter.renderHints() | QPainter::SmoothPixmapTransform);
            scaler.drawImage(box, picture);
            m_scaledFrom = picture.cacheKey();
        }
        painter.drawImage(QPoint(), m_scaled);
    }

private:
    // Whether the painter puts whole pixels of the view onto whole pixels of the device.
    static bool pixelAligned(const QPainter &painter)
    {
        const QTransform device = painter.deviceTransform();
        return device.type() <= QTransform::TxTranslate && device.dx() == std::round(device.dx())
               && device.dy() == std::round(device.dy());
    }

    QImage m_scaled;
    qint64 m_scaledFrom = 0;
};

} // namespace

const QString ComicReaderCollectionViewCell::kReuseIdentifier = QStringLiteral("ComicReaderCollectionViewCellIdentifier");

ComicReaderCollectionViewCell::ComicReaderCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(QColor(24, 24, 24));
    m_tipLabel = new platform::Label(contentView());
    m_tipLabel->setFont(AppFont::hyQiHei(30));
    m_tipLabel->setTextColor(QColor(120, 120, 120));
    m_tipLabel->setTextAlignment(Qt::AlignCenter);
    m_imageView = new KeptScalePictureView(contentView());
}

bool ComicReaderCollectionViewCell::hasImage() const
{
    return !m_imageView->image().isNull();
}

void ComicReaderCollectionViewCell::showUnshowable(int number)
{
    m_tipLabel->setFont(AppFont::hyQiHei(17));
    m_tipLabel->setNumberOfLines(0);
    m_tipLabel->setText(ComicPictureDecoder::unshowableTip(number));
}

void ComicReaderCollectionViewCell::prepareForReuse()
{
    m_imageView->setImage(QImage());
    m_tipLabel->setFont(AppFont::hyQiHei(30));
    m_tipLabel->setNumberOfLines(1);
    m_tipLabel->setText(QString());
    m_pictureKey.clear();
}

void ComicReaderCollectionViewCell::layoutSubviews()
{
    m_tipLabel->setFrame(bounds());
    m_imageView->setFrame(bounds());
}
