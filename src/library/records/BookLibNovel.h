#pragma once
// The store front's novel records: thin typed views over one novel object of an answer,
// kept as the service sent it (QSInterfaceBase), so a screen can hand the whole object
// on or store it.
//
// A missing value and the JSON null read alike: -1 for the integers (so a stored 0 stays
// apart from none), 0 for the score and false for the flags. Setters never remove a key:
// "no value" is written as the JSON null. Integers read from numbers and numeric texts;
// a text that is no number reads 0; values beyond 32 bits saturate.
//
// BookLibNovelDetail adds its own copy of the answer's "expand" object. Its getters read
// that copy only (integers default to 0 there), and its setters write the copy and then
// store it back under "expand", so getMemberships() always carries the current values.

#include "data/api/QSInterfaceBase.h"

#include <QVariantList>

class BookLibNovel : public QSInterfaceBase {
public:
    BookLibNovel() = default;
    explicit BookLibNovel(const QVariant &data) : QSInterfaceBase(data) {}

    qint32 novelId() const;
    QString novelName() const;
    QString novelCover() const;
    void setNovelCover(const QString &cover);
    qint32 authorId() const;
    QString authorName() const;
    qint32 typeId() const;
    qint32 charCount() const;
    qint32 viewTimes() const;
    qint32 markCount() const;
    // A negative count is stored as the JSON null.
    void setMarkCount(qint32 count);
    float point() const;
    // A score not above 0 (or not a number) is stored as the JSON null.
    void setPoint(float point);
    bool isFinish() const;
    void setIsFinish(bool finished);
    bool allowDown() const;
    void setAllowDown(bool allowed);
    // The server's time text as stored; no date parsing here.
    QVariant lastUpdateTime() const;
    void setLastUpdateTime(const QVariant &time);
    QString signStatus() const;

protected:
    // The JSON null for a missing (invalid) value or null text.
    static QVariant orNull(const QVariant &value);
};

class BookLibNovelDetail : public BookLibNovel {
public:
    BookLibNovelDetail() = default;
    explicit BookLibNovelDetail(const QVariant &data);

    // Replaces the record's content; the expand copy follows a new "expand" map and
    // keeps its entries when the new content has none.
    void setMemberships(const QVariant &memberships);

    QVariantMap expand() const { return m_expand; }

    QString intro() const;
    void setIntro(const QString &intro);
    qint32 ticket() const;
    void setTicket(qint32 ticket);
    qint32 fav() const;
    void setFav(qint32 fav);
    qint32 pointCount() const;
    void setPointCount(qint32 count);
    QString typeName() const;
    // The tag texts as stored; empty when absent.
    QVariantList tags() const;
    qint32 unlockHours() const;
    qint32 chaptercount() const;

private:
    void takeExpandOf(const QVariant &content, bool emptyWhenMissing);
    void setExpandValue(const QString &key, const QVariant &value);

    QVariantMap m_expand;
};
