#pragma once
// The author record over the author answer's "data": a key counts as present when it
// holds a value other than the JSON null.

#include "data/api/QSInterfaceBase.h"

class AuthorInfo : public QSInterfaceBase {
public:
    AuthorInfo() = default;
    explicit AuthorInfo(const QVariant &data) : QSInterfaceBase(data) {}

    // -1 when absent.
    qint32 authorId() const;
    // Null when absent.
    QString authorName() const;
    QString introduce() const;
    QString avatar() const;
};
