#pragma once
// A picture of a chapter text, standing on one attachment character: the picture from
// the chapter picture cache, or a placeholder telling why it is not there yet (no
// network, tap to load over mobile data, loading). Laid out scaled down to the line
// width, never enlarged, from the picture's own size; held decoded no larger than the
// page shows it. A picture on the device too large to decode shows the mark saying it
// cannot be shown, and is not fetched again; one the main thread cannot decode at once
// (the decodes elsewhere hold the memory for it) shows as loading until a later look.
// Main thread.

#include "platform/AttributedString.h"
#include "platform/PictureDecoding.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class ImageTextAttachment : public platform::TextAttachment, public std::enable_shared_from_this<ImageTextAttachment> {
public:
    enum Status : qint64 {
        // Not a web address: nothing is shown.
        NoPicture = 0,
        Placeholder = 1,
        Loaded = 3,
        // On the device, and too large to be decoded.
        Unshowable = 4,
    };

    // What an attachment asks of the network, the settings and the picture cache;
    // production's is defaultEnvironment().
    struct Environment {
        // AppService's: -1 not known, 0 none, 1 mobile data, 2 Wi-Fi.
        std::function<qint64()> networkStatus;
        // "download.image.only.via.wifi" is 1.
        std::function<bool()> onlyViaWifi;
        // The picture's file in the book's folder; a null text when it is not there.
        std::function<QString(const QString &url, const QString &folder)> cachedPath;
        std::function<void(const QString &url, const QString &folder)> fetch;
        std::function<bool(const QString &url, const QString &folder)> isFetching;
        std::function<QImage(const QString &name)> placeholder;
        std::function<platform::TextAttributes()> pictureAttributes;
    };
    static std::shared_ptr<const Environment> defaultEnvironment();

    static constexpr const char *noNetworkPlaceholder = "nonetwork_holder.png";
    static constexpr const char *tapToLoadPlaceholder = "click2load_holder.png";
    static constexpr const char *loadingPlaceholder = "loading_holder.png";
    static constexpr const char *unshowablePlaceholder = "unshowable_holder.png";

    explicit ImageTextAttachment(std::shared_ptr<const Environment> environment = defaultEnvironment());

    QString imageUrl;
    qint64 bookId = 0;
    QSizeF contentSize;
    double imageWidth = 0;
    double imageHeight = 0;

    qint64 status() const { return m_status; }
    // What the page draws: the picture sized to the page, or the placeholder.
    QImage image() const override { return m_image; }
    // The picture at its own size, for a closer look (zooming in, saving it); image()
    // when the picture is not on the device.
    QImage wholePicture() const;
    QSizeF boundsForLineWidth(qreal lineWidth) const override;

    // Decides picture or placeholder (asking for the picture when the network allows)
    // and answers the attachment character with the picture attributes.
    platform::AttributedString attributedString();
    // Asks for a picture not on the device yet whenever there is a network, even over
    // mobile data with pictures on Wi-Fi only: what a tap on a placeholder does.
    void loadingOnlineImage();
    // Whether a download of this picture is under way.
    bool isFetching() const;
    // Whether the picture is on the device and waits for the memory to decode it: a
    // later attributedString() shows it.
    bool waitsForDecode() const { return m_waitsForDecode; }

private:
    QString folder() const { return QString::number(bookId); }
    QImage cachedPicture(QSize *natural, platform::PictureDecoding::Refusal *why) const;

    std::shared_ptr<const Environment> m_env;
    qint64 m_status = NoPicture;
    bool m_waitsForDecode = false;
    QImage m_image;
    // The size laid out from, in points.
    QSizeF m_ownSize;
};
