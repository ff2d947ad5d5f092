/*
 * Holds the transfer server's decisions as functions without shared state: which names may be
 * stored, which paths, hosts and origins are accepted, how header numbers are read, and how long
 * to wait after wrong codes. Text from a request is checked by character and length before it is
 * converted, and a value that fails gives an empty result, false or a refusal instead of a guess.
 * The upload path runs through uploadName(), whose refusal statusOf() and messageOf() turn into
 * the reply, and newStagingName().
 */
#include "BookShelf/Transfer/TransferRules.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace TransferRules {

namespace {

// Besides the ASCII and C1 controls this covers format characters, which are invisible or, like
// U+202E, reverse how a name is displayed, and the line and paragraph separators.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || c.category() == QChar::Other_Format || u == 0x2028
           || u == 0x2029;
}

bool hasInvalidText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper surrogate pair is one character and is stepped over whole; a half left alone is
        // caught below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        // The replacement character is what decoders put in place of bytes they could not read, so
        // the name sent is no longer known.
        if (c.isSurrogate() || c == QChar::ReplacementCharacter || isControl(c))
            return true;
    }
    return false;
}

// A "Host" value's name in lower case, without the server's own port.
QString hostName(const QByteArray &host, quint16 port)
{
    QString name = QString::fromLatin1(host.trimmed()).toLower();
    const QString withPort = QLatin1Char(':') + QString::number(port);
    // With port 8080, "localhost:8080" becomes "localhost", while "localhost:9090" keeps its port
    // and so matches no accepted name.
    if (name.endsWith(withPort))
        name.chop(withPort.size());
    return name;
}

} // namespace

UploadName uploadName(const QString &sent)
{
    UploadName result;
    // Some clients send a whole path; the rightmost separator of either kind counts, so
    // "C:\books\a.txt" gives "a.txt" and a name ending in a slash is left empty.
    const qsizetype cut = std::max(sent.lastIndexOf(QLatin1Char('/')), sent.lastIndexOf(QLatin1Char('\\')));
    result.name = cut >= 0 ? sent.mid(cut + 1) : sent;
    const QString &name = result.name;
    // The first rule that applies names the refusal, so ".." is a DotName and not Hidden. Refusing
    // a leading dot also keeps uploads off the staging names. Length is measured in UTF-8 bytes,
    // as file systems do: a Chinese character usually takes three.
    if (name.isEmpty())
        result.refusal = NameRefusal::Empty;
    else if (name == QLatin1String(".") || name == QLatin1String(".."))
        result.refusal = NameRefusal::DotName;
    else if (hasInvalidText(name))
        result.refusal = NameRefusal::Control;
    else if (name.startsWith(QLatin1Char('.')))
        result.refusal = NameRefusal::Hidden;
    else if (name.toUtf8().size() > kMaxNameBytes)
        result.refusal = NameRefusal::TooLong;
    else if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) || name.size() == 4)
        result.refusal = NameRefusal::NotText;
    return result;
}

int statusOf(NameRefusal refusal)
{
    switch (refusal) {
    case NameRefusal::None: return 200;
    case NameRefusal::NotText: return 415;
    default: return 400;
    }
}

QString messageOf(NameRefusal refusal)
{
    switch (refusal) {
    case NameRefusal::None: return QStringLiteral("upload success");
    case NameRefusal::Empty: return QStringLiteral("empty file name");
    case NameRefusal::DotName: return QStringLiteral("invalid file name");
    case NameRefusal::Control: return QStringLiteral("file name with control characters");
    case NameRefusal::Hidden: return QStringLiteral("file name starting with a dot");
    case NameRefusal::NotText: return QStringLiteral("only TXT files are accepted");
    case NameRefusal::TooLong: return QStringLiteral("file name too long");
    }
    return {};
}

std::optional<qint64> bookIdOf(const QString &rest)
{
    // Eighteen digits fit a qint64, so the conversion cannot overflow. Signs and spaces are
    // refused by the digit test; "007" gives 7 and "0" gives nothing.
    if (rest.isEmpty() || rest.size() > 18)
        return std::nullopt;
    for (const QChar c : rest) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const qint64 id = rest.toLongLong();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QString webFilePath(const QString &urlPath)
{
    if (!urlPath.startsWith(QLatin1Char('/')))
        return {};
    if (urlPath == QLatin1String("/"))
        return QStringLiteral("index.html");
    const QStringList parts = urlPath.mid(1).split(QLatin1Char('/'));
    // "/js/app.js" gives "js/app.js"; an empty segment ("/a//b", "/css/") or one starting with a
    // dot ("/../x") gives an empty path, which means refused.
    for (const QString &part : parts) {
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')) || part.contains(QLatin1Char('\\')) || hasInvalidText(part))
            return {};
    }
    return parts.join(QLatin1Char('/'));
}

QByteArray contentTypeOf(const QString &fileName)
{
    // Only the last suffix counts, in any letter case: "app.min.JS" is served as a script.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    if (suffix == QLatin1String("js"))
        return "text/javascript; charset=utf-8";
    if (suffix == QLatin1String("css"))
        return "text/css; charset=utf-8";
    if (suffix == QLatin1String("json"))
        return "application/json; charset=utf-8";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("svg"))
        return "image/svg+xml";
    if (suffix == QLatin1String("ico"))
        return "image/x-icon";
    if (suffix == QLatin1String("txt"))
        return "text/plain";
    return "application/octet-stream";
}

bool codeMatches(const QByteArray &presented, const QByteArray &expected)
{
    // Without an expected code nothing matches, not even an empty one.
    if (expected.isEmpty())
        return false;
    // Differences are gathered over the whole expected length instead of stopping at the first, so
    // the time does not show how many characters were right. Starting at 1 for unequal lengths
    // makes "12345" fail against "1234", where each compared character agrees.
    unsigned char difference = presented.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const char sent = i < presented.size() ? presented.at(i) : '\0';
        difference |= static_cast<unsigned char>(sent ^ expected.at(i));
    }
    return difference == 0;
}

std::optional<qint64> contentLengthOf(const QByteArray &header)
{
    const QByteArray text = header.trimmed();
    // The same digit limit as in bookIdOf() rules out overflow, but here 0 is a valid answer; no
    // value means the length is unknown.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return text.toLongLong();
}

qint64 percentOf(qint64 done, qint64 total)
{
    // An unknown total arrives as 0 and gives 0 percent, which also keeps the divisions below from
    // dividing by zero.
    if (total <= 0 || done <= 0)
        return 0;
    if (done >= total)
        return 100;
    // done < total < 2^63, so the product stays in range when total is below 2^56.
    if (total < (qint64(1) << 56))
        return done * 100 / total;
    return qint64(double(done) * 100.0 / double(total));
}

QByteArray attachmentDisposition(const QString &name)
{
    // The filename* form carries UTF-8 as percent codes, so spaces, quotes and non-ASCII letters
    // cannot break the header: "a b.txt" is sent as "a%20b.txt".
    return "attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(name);
}

bool hostAllowed(const QByteArray &host, const QString &announced, quint16 port)
{
    const QString name = hostName(host, port);
    if (name.isEmpty())
        return false;
    // The names compared are in lower case on both sides, so an announced "Reader.local" matches a
    // request for "reader.local" with the server's port.
    return name == QLatin1String("localhost") || name == QLatin1String("127.0.0.1")
           || (!announced.isEmpty() && name == announced.toLower());
}

bool ownOrigin(const QByteArray &origin, const QByteArray &host, quint16 port)
{
    const QString name = hostName(host, port);
    if (name.isEmpty())
        return false;
    const QString own = QLatin1String("http://") + name + (port == 80 ? QString() : QLatin1Char(':') + QString::number(port));
    return QString::fromLatin1(origin.trimmed()).toLower() == own;
}

qint64 wrongCodeWaitMs(int wrongCodes, int allowed)
{
    constexpr qint64 kFirstWait = 1000;
    constexpr qint64 kLongestWait = 300000;
    if (wrongCodes < allowed)
        return 0;
    const int doublings = wrongCodes - allowed;
    // With 5 allowed, the 5th wrong code waits 1 second, the 6th 2 and the 13th 256; from the 14th
    // on it is 300. The test comes before the shift so that a large count cannot shift out of
    // range.
    return doublings >= 9 ? kLongestWait : std::min(kLongestWait, kFirstWait << doublings);
}

QString newStagingName()
{
    const quint64 random = QRandomGenerator::system()->generate64();
    // Padded to 16 lower-case hex digits, so 255 gives ".upload-00000000000000ff.part";
    // isStagingName() expects exactly this shape, and the two have to change together.
    return QStringLiteral(".upload-%1.part").arg(random, 16, 16, QLatin1Char('0'));
}

bool isStagingName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.upload-[0-9a-f]{16}\\.part$"));
    return pattern.match(name).hasMatch();
}

} // namespace TransferRules
