/*
 * Keeps one picture behind a mutex and encodes it as a JPEG file part when the multipart body is
 * built. The parameter check refuses a null picture before the base class looks at the parameters.
 */
#include "data/api/requests/ImageUploadHttpClient.h"

#include "data/api/MultipartFormData.h"

#include <QBuffer>

ImageUploadHttpClient::ImageUploadHttpClient(const Catalogue::Endpoint &endpoint, const QString &partName)
    : CatalogueHttpClient(endpoint), m_partName(partName)
{
}

QImage ImageUploadHttpClient::image() const
{
    QMutexLocker lock(&m_mutex);
    return m_image;
}

void ImageUploadHttpClient::setImage(const QImage &image)
{
    QMutexLocker lock(&m_mutex);
    m_image = image;
}

void ImageUploadHttpClient::constructingBody(MultipartFormData &form) const
{
    // The service expects the quality the pictures were always sent at.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // image() hands back a copy made under the lock, so the slow encoding runs without holding it.
    if (!image().save(&buffer, "JPG", 80))
        jpeg.clear();
    form.appendPartWithFileData(jpeg, m_partName, fileName(), QStringLiteral("image/jpeg"));
}

bool ImageUploadHttpClient::httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters)
{
    return !image().isNull() && CatalogueHttpClient::httpClientIsCorrectWithParametersData(client, parameters);
}
