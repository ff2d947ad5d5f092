#pragma once
// The application's resources as the system is written against them: a folder of
// files read by name and type, with localisation sub-folders ("Base.lproj", ...)
// holding strings tables ("<table>.strings", lines of "key" = "value";).
//
// The resources are laid out as real files, because some readers (the Chinese
// converter's configurations and dictionaries) need file paths.

#include <QHash>
#include <QString>

#include <memory>

namespace platform {

class Bundle {
public:
    // The application's own resources: the folder chosen with setMainResourcePath(),
    // else "resources" beside the executable, else the build tree's resource folder.
    // Choose the folder before the first use: a later choice replaces the object.
    static const Bundle &main();
    static void setMainResourcePath(const QString &path);

    // The application's bundle identifier: the one name of the application that the
    // folders, the service and the logs all use.
    static QString identifier();

    // A bundle over an existing folder; nullptr when `path` is not a folder.
    static std::shared_ptr<const Bundle> atPath(const QString &path);

    explicit Bundle(const QString &path);
    ~Bundle();
    Bundle(const Bundle &) = delete;
    Bundle &operator=(const Bundle &) = delete;

    QString bundlePath() const;
    // "<path>/<directory>/<name>.<type>" when that file or folder exists, else a null text.
    // An empty `type` means `name` is the whole file name.
    QString pathForResource(const QString &name, const QString &type, const QString &directory = {}) const;

    // The string under `key` in the strings table `table` of this folder; `value` when
    // the table has no such entry and `value` is not empty, else `key`.
    QString localizedString(const QString &key, const QString &value, const QString &table) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

namespace StringsTable {
// Parses the text of a strings table: "key" = "value"; entries with C-style escapes,
// separated by white space and /* */ or // comments. Stops at the first malformed entry.
QHash<QString, QString> parse(const QString &text);
} // namespace StringsTable

} // namespace platform
