#pragma once
// The application's configuration resource ("DefaultConfig": the reader's colour
// themes) and the folders it keeps in the sandbox. Every folder operation creates
// its folder, with the missing parents, before answering it.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class ReaderColor;

class AppConfig {
public:
    static AppConfig &sharedInstance();

    // Reads the configuration resource of the application's resources.
    AppConfig();
    // Reads the configuration from a file of the caller's (tests).
    explicit AppConfig(const QString &configurationPath);

    // The configuration's top-level object; empty when it is missing or unreadable.
    const QVariantMap &dict() const { return m_dict; }

    // One theme per entry of "ReaderColor", in file order; new records on every call.
    QList<ReaderColor> readerColors() const;
    // The first theme whose "id" is `id`.
    std::optional<ReaderColor> readerColorWithId(qint64 id) const;

    static QString appWebDir();
    static QString sqliteRootDir();
    static QString appAdSpreadDir();
    static QString audioStreamerCacheDir();
    static QString audioDir();
    static QString audioTempDir();
    static QString comicDir();
    static QString comicTempDir();
    static QString oldDBRootDir();
    // A folder under the audio or comic folder. `name` is a relative path such as
    // "123" or "123/chapter"; parts that would climb out of the folder ("..", a
    // leading "/") are dropped, so the answer always lies inside it.
    static QString audioDirFor(const QString &name);
    static QString audioTempDirFor(const QString &name);
    static QString comicDirFor(const QString &name);
    static QString comicTempDirFor(const QString &name);

    static constexpr int defaultTimeout = 30;
    static QColor topRedBackgroudColor() { return QColor(171, 49, 4); }
    static QColor bottomGrayBackgroudColor() { return QColor::fromRgbF(0, 0, 0, 0.85f); }

private:
    QVariantMap m_dict;
};
