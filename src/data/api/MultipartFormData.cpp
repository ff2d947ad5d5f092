#include "data/api/MultipartFormData.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

// Names and file names end up inside a quoted header parameter: a quote or a line
// break there would end the header early.
QByteArray quotedParameter(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return out;
}

} // namespace

MultipartFormData::MultipartFormData() : m_boundary("Boundary+" + QUuid::createUuid().toByteArray(QUuid::Id128).toUpper())
{
}

void MultipartFormData::appendPartWithFormData(const QByteArray &data, const QString &name)
{
    m_parts.append({name, {}, {}, data});
}

void MultipartFormData::appendPartWithFileData(const QByteArray &data, const QString &name, const QString &fileName,
                                               const QString &mimeType)
{
    m_parts.append({name, fileName, mimeType, data});
}

bool MultipartFormData::appendPartWithFileURL(const QString &filePath, const QString &name, const QString &fileName,
                                              const QString &mimeType, QString *error)
{
    QFile file(filePath);
    QString problem;
    if (!QFileInfo(filePath).isFile())
        problem = QStringLiteral("The file %1 does not exist.").arg(filePath);
    else if (!file.open(QIODevice::ReadOnly))
        problem = QStringLiteral("The file %1 cannot be read.").arg(filePath);
    if (!problem.isEmpty()) {
        if (m_error.isEmpty())
            m_error = problem;
        if (error)
            *error = problem;
        return false;
    }
    appendPartWithFileData(file.readAll(), name, fileName, mimeType);
    return true;
}

QByteArray MultipartFormData::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartFormData::body() const
{
    QByteArray out;
    for (const Part &part : m_parts) {
        out += "--" + m_boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + quotedParameter(part.name) + '"';
        if (!part.fileName.isEmpty())
            out += "; filename=\"" + quotedParameter(part.fileName) + '"';
        out += "\r\n";
        if (!part.mimeType.isEmpty())
            out += "Content-Type: " + quotedParameter(part.mimeType) + "\r\n";
        out += "\r\n" + part.data + "\r\n";
    }
    out += "--" + m_boundary + "--\r\n";
    return out;
}
