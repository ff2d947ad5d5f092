#pragma once
// One chapter of an author's novel. The text is there only when the chapter was asked
// for with its content (under "expand"."content"); otherwise it is a null text.

#include <QString>
#include <QVariantMap>

#include <memory>

class AuthorChapter {
public:
    qint64 chapId = 0;
    qint64 novelId = 0;
    qint64 volumeId = 0;
    qint64 sno = 0; // the chapter's place in its volume
    QString title;
    QString content;
    bool isVip = false;

    static std::shared_ptr<AuthorChapter> build(const QVariantMap &dictionary);
    QVariantMap json() const;
};
