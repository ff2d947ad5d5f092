#pragma once
// A multipart form body being built: text fields and file parts, in the order added.

#include <QByteArray>
#include <QList>
#include <QString>

class MultipartFormData {
public:
    struct Part {
        QString name;
        QString fileName; // empty for a plain field
        QString mimeType;
        QByteArray data;
    };

    void appendPartWithFormData(const QByteArray &data, const QString &name);
    void appendPartWithFileData(const QByteArray &data, const QString &name, const QString &fileName, const QString &mimeType);
    // Reads the file now; false with `error` set (and the form marked failed) when it can't.
    bool appendPartWithFileURL(const QString &filePath, const QString &name, const QString &fileName,
                               const QString &mimeType, QString *error = nullptr);

    const QList<Part> &parts() const { return m_parts; }
    // The first reason the body cannot be built, empty while it can.
    QString error() const { return m_error; }

    QByteArray boundary() const { return m_boundary; }
    QByteArray contentType() const;
    QByteArray body() const;

    MultipartFormData();

private:
    QList<Part> m_parts;
    QString m_error;
    QByteArray m_boundary;
};
