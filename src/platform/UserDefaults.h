#pragma once
// Small per-application preferences that survive a restart, kept in
// Library/Preferences/defaults.json of the sandbox. Values are JSON-compatible
// variants (texts, numbers, booleans, lists and maps of them).

#include <QString>
#include <QVariant>

#include <memory>

namespace platform {

class UserDefaults {
public:
    static UserDefaults &standard();

    explicit UserDefaults(const QString &filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // Writes pending changes now; they are also written at every change.
    bool synchronize();

    // Forgets the standard instance so the next call reads the current sandbox again.
    static void resetStandard();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
