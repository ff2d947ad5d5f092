#pragma once
// One volume of an author's novel, as the directory answers list it.

#include <QString>
#include <QVariantMap>

#include <memory>

class AuthorVolume {
public:
    qint64 volumeId = 0;
    QString title;
    qint64 sno = 0; // the volume's place in the novel

    static std::shared_ptr<AuthorVolume> build(const QVariantMap &dictionary);
    QVariantMap json() const;
};
