#pragma once
// A request that uploads one picture as a JPEG file part of a multipart body, beside
// its parameters as form fields. A missing picture is refused (type 5) rather than
// sent as an empty file.

#include "data/api/requests/CatalogueHttpClient.h"

#include <QImage>
#include <QMutex>

class ImageUploadHttpClient : public CatalogueHttpClient {
public:
    void constructingBody(MultipartFormData &form) const override;
    bool httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters) override;

protected:
    ImageUploadHttpClient(const Catalogue::Endpoint &endpoint, const QString &partName);

    QImage image() const;
    void setImage(const QImage &image);
    virtual QString fileName() const = 0;

private:
    const QString m_partName;
    mutable QMutex m_mutex;
    QImage m_image;
};
