/*
 * Finds files under one root folder and looks up strings in tables parsed from that folder. The
 * shared main bundle is made on first use and dropped when another path is chosen, both under one
 * mutex. Each bundle keeps the tables it has parsed behind a mutex of its own, so a table's file
 * is read at most once per bundle. The parser moves a single position through the text, and each
 * helper leaves it just past what it consumed.
 */
#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace platform {

namespace {

QMutex mainMutex;
QString chosenMainPath;
std::unique_ptr<Bundle> mainBundle;

QString defaultMainPath()
{
    // The executable's folder is known only once the application object exists. A main bundle made
    // before that takes the build folder and keeps it, since the choice is not made again.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("resources"));
        if (QFileInfo(beside).isDir())
            return beside;
    }
    return QStringLiteral(LINTROVE_BUILD_RESOURCE_DIR);
}

// Reads one quoted text starting at `pos` (on the opening quote); advances past the
// closing quote. False when the text is not closed.
bool readQuoted(const QString &text, qsizetype &pos, QString *out)
{
    out->clear();
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c == u'"')
            return true;
        if (c != u'\\') {
            out->append(c);
            continue;
        }
        if (pos >= text.size())
            return false;
        const QChar e = text.at(pos++);
        switch (e.unicode()) {
        case u'n': out->append(u'\n'); break;
        case u't': out->append(u'\t'); break;
        case u'r': out->append(u'\r'); break;
        case u'0': out->append(QChar(0)); break;
        case u'U':
        case u'u': {
            bool ok = false;
            const uint code = text.mid(pos, 4).toUInt(&ok, 16);
            if (!ok || pos + 4 > text.size())
                return false;
            out->append(QChar(char16_t(code)));
            pos += 4;
            break;
        }
        // An escaped quote or backslash stands for itself, which is how a quote gets into a text
        // without closing it.
        default: out->append(e); break;
        }
    }
    return false;
}

void skipSpaceAndComments(const QString &text, qsizetype &pos)
{
    while (pos < text.size()) {
        if (text.at(pos).isSpace()) {
            ++pos;
        } else if (text.mid(pos, 2) == QLatin1String("//")) {
            const qsizetype end = text.indexOf(u'\n', pos);
            pos = end < 0 ? text.size() : end + 1;
        } else if (text.mid(pos, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), pos + 2);
            pos = end < 0 ? text.size() : end + 2;
        } else {
            return;
        }
    }
}

} // namespace

namespace StringsTable {

QHash<QString, QString> parse(const QString &text)
{
    QHash<QString, QString> table;
    qsizetype pos = 0;
    QString key;
    QString value;
    for (;;) {
        skipSpaceAndComments(text, pos);
        // The normal end of the text and a malformed entry both leave the loop here, and the
        // entries read so far are kept.
        if (pos >= text.size() || text.at(pos) != u'"' || !readQuoted(text, pos, &key))
            break;
        skipSpaceAndComments(text, pos);
        if (pos >= text.size() || text.at(pos) != u'=')
            break;
        ++pos;
        skipSpaceAndComments(text, pos);
        if (pos >= text.size() || text.at(pos) != u'"' || !readQuoted(text, pos, &value))
            break;
        skipSpaceAndComments(text, pos);
        if (pos >= text.size() || text.at(pos) != u';')
            break;
        ++pos;
        // Reached only after the semicolon, so an entry without one is dropped. When a key occurs
        // twice, the later value replaces the earlier.
        table.insert(key, value);
    }
    return table;
}

} // namespace StringsTable

struct Bundle::Impl {
    QString path;
    mutable QMutex tablesMutex;
    // Mutable because the const lookup fills it on demand; use it only with the mutex above held.
    mutable QHash<QString, QHash<QString, QString>> tables;
};

const Bundle &Bundle::main()
{
    QMutexLocker lock(&mainMutex);
    if (!mainBundle)
        mainBundle = std::make_unique<Bundle>(chosenMainPath.isEmpty() ? defaultMainPath() : chosenMainPath);
    return *mainBundle;
}

void Bundle::setMainResourcePath(const QString &path)
{
    QMutexLocker lock(&mainMutex);
    chosenMainPath = path;
    // This destroys the object, so a reference obtained from main() earlier must not be used after
    // this call. The next main() builds a new one from the chosen path.
    mainBundle.reset();
}

std::shared_ptr<const Bundle> Bundle::atPath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    return std::make_shared<const Bundle>(path);
}

Bundle::Bundle(const QString &path) : d(std::make_unique<Impl>())
{
    // Made absolute once, so a later change of the working directory does not move the bundle.
    d->path = QDir(path).absolutePath();
}

Bundle::~Bundle() = default;

QString Bundle::identifier()
{
    return QStringLiteral("net.lintrove.client");
}

QString Bundle::bundlePath() const
{
    return d->path;
}

QString Bundle::pathForResource(const QString &name, const QString &type, const QString &directory) const
{
    if (name.isEmpty())
        return {};
    const QString file = type.isEmpty() ? name : name + u'.' + type;
    QDir dir(d->path);
    if (!directory.isEmpty() && !dir.cd(directory))
        return {};
    const QString path = dir.filePath(file);
    return QFileInfo::exists(path) ? path : QString();
}

QString Bundle::localizedString(const QString &key, const QString &value, const QString &table) const
{
    const QString tableName = table.isEmpty() ? QStringLiteral("Localizable") : table;
    QMutexLocker lock(&d->tablesMutex);
    auto it = d->tables.find(tableName);
    if (it == d->tables.end()) {
        QHash<QString, QString> entries;
        QFile file(QDir(d->path).filePath(tableName + QStringLiteral(".strings")));
        if (file.open(QIODevice::ReadOnly))
            entries = StringsTable::parse(QString::fromUtf8(file.readAll()));
        // A table whose file cannot be opened is stored as empty too, so a file added later is not
        // noticed by this bundle. The lock is held while reading, which keeps two threads from
        // parsing the same table.
        it = d->tables.insert(tableName, entries);
    }
    const auto found = it->constFind(key);
    if (found != it->constEnd())
        return *found;
    return value.isEmpty() ? key : value;
}

} // namespace platform
