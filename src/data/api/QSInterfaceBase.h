#pragma once
// The base of records that keep the server's dictionary as it came (novels of the
// store lists, comments, authors, chapters, messages, orders). Subclasses add typed
// getters over the stored entries ("memberships").
//
// A record made from the JSON null has no storage at all: every read gives nothing and
// every write is ignored.

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QSInterfaceBase {
public:
    QSInterfaceBase();
    // A map is copied; an absent value gives empty storage; the JSON null none.
    explicit QSInterfaceBase(const QVariant &data);
    virtual ~QSInterfaceBase() = default;

    // Empties the storage, then copies the entries of a non-empty map into it.
    void setMemberships(const QVariant &memberships);
    // The storage itself; null when the record has none.
    QVariantMap *getMemberships();
    // A null value removes the key.
    void setMembershipByKey(const QString &key, const QVariant &value);
    QVariant getMembershipByKeyName(const QString &key) const;
    QStringList getMembershipAllKey() const;
    // True only when the key holds a value other than the JSON null.
    bool isHasMembershipByKey(const QString &key) const;

private:
    std::optional<QVariantMap> m_storage;
};

// A result with a status and a message.
class BookLibInterfaceResult : public QSInterfaceBase {
public:
    using QSInterfaceBase::QSInterfaceBase;

    // The stored "status" (a number or a numeric text); -1 when there is none.
    int status() const;
    // The stored "message"; null when there is none.
    QString message() const;
};
