#include "reader/engine/data/LocalBookText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>
#include <QThread>

#include <uchardet/uchardet.h>

#include <cerrno>
#include <iconv.h>

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

namespace LocalBookText {

namespace {

constexpr int maximumHeadingLength = 79;

struct Decoding {
    const char *detected;
    const char *decoder;
};

// Detector answers and the decodings Qt (with ICU) knows them by.
constexpr Decoding decodings[] = {
    {"gb18030", "GB18030"}, {"UTF-8", "UTF-8"},   {"UTF-16BE", "UTF-16BE"},   {"UTF-16LE", "UTF-16LE"},
    {"UTF-16", "UTF-16"},   {"Big5", "Big5"},     {"Shift_JIS", "Shift_JIS"}, {"windows-1252", "windows-1252"},
    {"x-euc-tw", "EUC-TW"}, {"EUC-KR", "EUC-KR"}, {"EUC-JP", "EUC-JP"},
};

const QRegularExpression &headingPattern()
{
    static const QRegularExpression pattern(QString::fromUtf8("^第?[\\s\\d|零|〇|一|二|三|四|五|六|七|八|九|拾|百|千|万|十|"
                                                              "壹|贰|叁|肆|伍|陆|柒|捌|玖|佰|仟|亿|序]+[卷|章|话|节]"));
    return pattern;
}

// Whether `line` holds one of the characters a heading's match ends with: most lines
// of a book hold none and need not go through the pattern.
bool mayBeHeading(QStringView line)
{
    return std::any_of(line.begin(), line.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'卷' || u == u'章' || u == u'话' || u == u'节' || u == u'|';
    });
}

bool isLineEnd(char16_t u)
{
    // Nothing above the paragraph separator ends a line: a line of ideographs is passed
    // over one comparison a character.
    if (u > 0x2029)
        return false;
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// A unit that no book's text holds (beyond a stray one): controls other than white
// space, the replacement character, lone surrogate halves, noncharacters, unassigned.
bool isNotText(char16_t u)
{
    switch (u) {
    case u'\t':
    case u'\n':
    case 0x0b:
    case 0x0c:
    case u'\r':
    case 0x0085: return false;
    case 0xfffd:
    case 0xfffe:
    case 0xffff: return true;
    default: break;
    }
    if (QChar::isSurrogate(u))
        return true;
    const QChar::Category category = QChar::category(char32_t(u));
    return category == QChar::Other_Control || category == QChar::Other_NotAssigned;
}

// Whether a unit of the basic plane is not text. Printable ASCII and the ideographs
// every Chinese book is made of pass without a table lookup.
bool isForeignUnit(char16_t u)
{
    if ((u >= 0x20 && u < 0x7f) || (u >= 0x4e00 && u <= 0x9fa5))
        return false;
    return isNotText(u);
}

bool isForeignBeyondBasicPlane(char32_t c)
{
    return QChar::category(c) == QChar::Other_NotAssigned;
}

// The number of units of `text` that are not text (isNotText, and pairs that name an
// unassigned code point).
qsizetype foreignUnits(QStringView text)
{
    qsizetype foreign = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < length && QChar::isLowSurrogate(text[i + 1].unicode())) {
            if (isForeignBeyondBasicPlane(QChar::surrogateToUcs4(u, text[i + 1].unicode())))
                ++foreign;
            ++i;
            continue;
        }
        if (isForeignUnit(u))
            ++foreign;
    }
    return foreign;
}

// Pieces of at least this many bytes are decoded side by side.
constexpr qsizetype pieceBytes = 1024 * 1024;

// `bytes` cut into pieces that each end right after a line feed, so that each decodes on
// its own exactly as the whole would: in every set of the table but UTF-16 the byte 0x0A
// is a line feed and never part of a longer sequence. UTF-16 stays one piece.
QList<QByteArrayView> piecesAtLineFeeds(QByteArrayView bytes, const QByteArray &decoding)
{
    const int threads = std::max(1, QThread::idealThreadCount());
    const qsizetype count = std::min<qsizetype>(threads, bytes.size() / pieceBytes);
    if (count <= 1 || decoding.startsWith("UTF-16"))
        return {bytes};
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 1; i < count && start < bytes.size(); ++i) {
        const qsizetype target = std::max(start, bytes.size() * i / count);
        const qsizetype lineFeed = bytes.indexOf('\n', target);
        if (lineFeed < 0)
            break;
        pieces.append(bytes.sliced(start, lineFeed + 1 - start));
        start = lineFeed + 1;
    }
    if (start < bytes.size() || pieces.isEmpty())
        pieces.append(bytes.sliced(start));
    return pieces;
}

struct DecodedPiece {
    QString text;
    qsizetype foreign = 0;
    bool error = false;
};

// Whether a character the C library decoded from GB18030 may be one that Qt (ICU)
// decodes otherwise: ICU maps these two-byte codes to private-use characters where the C
// library gives the standard ones (A6D9-A6DF, A6EC, A6ED, A6F3 to U+FE10-FE19; FE59,
// FE61, FE66, FE67, FE6D, FE7E, FE90, FEA0 to U+9FB4-9FBB; FE51-FE53, FE6C, FE76, FE91 to
// six ideographs beyond the basic plane), and a byte-order mark is Qt's to keep or drop.
bool mayDecodeOtherwiseInQt(char32_t c)
{
    // Most of a book is below the first of them.
    if (c < 0x9fb4)
        return false;
    switch (c) {
    case 0xfeff:
    case 0x20087:
    case 0x20089:
    case 0x200cc:
    case 0x215d7:
    case 0x2298f:
    case 0x241fe: return true;
    default: return c <= 0x9fbb || (c >= 0xfe10 && c <= 0xfe19);
    }
}

// GB18030 through the C library's iconv, several times faster than Qt's decoder, where
// the result is the one Qt makes: nothing whenever it might not be (bytes iconv refuses
// or leaves incomplete, which Qt may treat otherwise; the characters above), and the
// caller decodes those pieces with Qt. iconv decodes to its own form, UCS-4 (to UTF-16
// it would take a second, slower step), a block at a time. The units that are not text
// are counted on the way, while each character is at hand.
std::optional<DecodedPiece> decodeGB18030WithIconv(QByteArrayView piece)
{
    const iconv_t converter = iconv_open("WCHAR_T", "GB18030");
    if (converter == iconv_t(-1))
        return std::nullopt;
    static_assert(sizeof(wchar_t) == sizeof(char32_t));
    // Each character takes at least as many bytes as UTF-16 units.
    DecodedPiece decoded;
    decoded.text = QString(piece.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(decoded.text.data());
    char *in = const_cast<char *>(piece.data());
    size_t inLeft = size_t(piece.size());
    char32_t block[8192];
    qsizetype foreign = 0;
    bool same = true;
    while (same && inLeft > 0) {
        char *blockOut = reinterpret_cast<char *>(block);
        size_t blockLeft = sizeof block;
        const size_t converted = iconv(converter, &in, &inLeft, &blockOut, &blockLeft);
        same = converted == 0 || (converted == size_t(-1) && errno == E2BIG);
        const char32_t *const end = reinterpret_cast<const char32_t *>(blockOut);
        for (const char32_t *c = block; c < end; ++c) {
            // The ideographs and printable ASCII most of a book is made of: one unit,
            // text, and decoded as Qt decodes them.
            if ((*c >= 0x4e00 && *c <= 0x9fa5) || (*c >= 0x20 && *c < 0x7f)) {
                *out++ = char16_t(*c);
                continue;
            }
            if (mayDecodeOtherwiseInQt(*c)) {
                same = false;
                break;
            }
            if (*c < 0x10000) {
                *out++ = char16_t(*c);
                foreign += isNotText(char16_t(*c)) ? 1 : 0;
            } else {
                *out++ = QChar::highSurrogate(*c);
                *out++ = QChar::lowSurrogate(*c);
                foreign += isForeignBeyondBasicPlane(*c) ? 1 : 0;
            }
        }
    }
    iconv_close(converter);
    if (!same)
        return std::nullopt;
    decoded.text.truncate(out - reinterpret_cast<const char16_t *>(decoded.text.constData()));
    decoded.foreign = foreign;
    return decoded;
}

// `piece` decoded by Qt; nothing where the decoder reports an error.
std::optional<QString> decodeWithQt(QByteArrayView piece, const QByteArray &decoding, bool atFileStart)
{
    // Only the file's start may carry a byte-order mark to drop; further on, the same
    // bytes are a character of the text.
    QStringDecoder decoder(decoding.constData(),
                           atFileStart ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(piece);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

DecodedPiece decodePiece(QByteArrayView piece, const QByteArray &decoding, qsizetype index)
{
    if (decoding == "GB18030") {
        if (std::optional<DecodedPiece> decoded = decodeGB18030WithIconv(piece))
            return std::move(*decoded);
    }
    DecodedPiece decoded;
    std::optional<QString> text = decodeWithQt(piece, decoding, index == 0);
    decoded.error = !text;
    if (text) {
        decoded.text = std::move(*text);
        decoded.foreign = foreignUnits(decoded.text);
    }
    return decoded;
}

bool readsAsText(qsizetype foreign, qsizetype length)
{
    return foreign * 100 <= length;
}

} // namespace

QByteArray detectCharset(QByteArrayView bytes)
{
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
    if (!detector)
        return {};
    // In pieces, as the detector's own tool reads a file: it stops looking once it is sure,
    // which it can tell only between two pieces.
    constexpr qsizetype detectorPiece = 64 * 1024;
    for (qsizetype start = 0; start < bytes.size(); start += detectorPiece) {
        const QByteArrayView piece = bytes.sliced(start, std::min(detectorPiece, bytes.size() - start));
        if (uchardet_handle_data(detector.get(), piece.data(), size_t(piece.size())) != 0)
            return {};
    }
    uchardet_data_end(detector.get());
    return QByteArray(uchardet_get_charset(detector.get()));
}

QByteArray decodingFor(const QByteArray &detectedCharset)
{
    // Versions of the detector differ in the case of their names ("gb18030", "GB18030").
    for (const Decoding &decoding : decodings)
        if (qstricmp(detectedCharset.constData(), decoding.detected) == 0)
            return decoding.decoder;
    return "UTF-8";
}

std::optional<QString> decodeAs(QByteArrayView bytes, const QByteArray &decoding)
{
    if (decoding == "GB18030") {
        if (std::optional<DecodedPiece> decoded = decodeGB18030WithIconv(bytes))
            return std::move(decoded->text);
    }
    return decodeWithQt(bytes, decoding, true);
}

std::optional<QString> decode(QByteArrayView bytes, const QByteArray &detectedCharset)
{
    const QByteArray name = decodingFor(detectedCharset);
    if (!QStringDecoder(name.constData()).isValid())
        return std::nullopt;
    // The C library decodes a GB18030 book whole on one thread in less time than Qt's
    // decoder takes on several, and without the cost of pieces (their buffers, their
    // threads, the copy that joins them); a book it does not take goes the way below.
    if (name == "GB18030") {
        if (std::optional<DecodedPiece> decoded = decodeGB18030WithIconv(bytes)) {
            if (!readsAsText(decoded->foreign, decoded->text.size()))
                return std::nullopt;
            return std::move(decoded->text);
        }
    }
    const QList<QByteArrayView> pieces = piecesAtLineFeeds(bytes, name);
    std::vector<DecodedPiece> decoded(size_t(pieces.size()));
    {
        // The first piece on this thread, the others beside it; a book of a few
        // megabytes decodes in a fraction of the time of one decoder.
        std::vector<std::future<void>> others;
        for (qsizetype i = 1; i < pieces.size(); ++i)
            others.push_back(std::async(std::launch::async, [&, i] { decoded[size_t(i)] = decodePiece(pieces[i], name, i); }));
        decoded[0] = decodePiece(pieces[0], name, 0);
        for (std::future<void> &other : others)
            other.get();
    }
    qsizetype length = 0;
    qsizetype foreign = 0;
    for (const DecodedPiece &piece : decoded) {
        if (piece.error)
            return std::nullopt;
        length += piece.text.size();
        foreign += piece.foreign;
    }
    if (!readsAsText(foreign, length))
        return std::nullopt;
    if (decoded.size() == 1)
        return std::move(decoded[0].text);
    QString text;
    text.reserve(length);
    for (const DecodedPiece &piece : decoded)
        text += piece.text;
    return text;
}

bool looksLikeText(QStringView text)
{
    return readsAsText(foreignUnits(text), text.size());
}

std::optional<QString> decode(QByteArrayView bytes)
{
    return decode(bytes, detectCharset(bytes));
}

QString prefaceTitle()
{
    return QStringLiteral("起始");
}

QList<Heading> findHeadings(QStringView text)
{
    QList<Heading> headings;
    qint64 sno = 1;
    qint64 lineCount = 0;
    const qsizetype length = text.size();
    const char16_t *const units = text.utf16();
    qsizetype lineStart = 0;
    while (lineStart < length) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < length && !isLineEnd(units[lineEnd]))
            ++lineEnd;
        const QStringView line = text.sliced(lineStart, lineEnd - lineStart).trimmed();
        if (!line.isEmpty() && line.size() <= maximumHeadingLength && mayBeHeading(line)
            && headingPattern().match(line).hasMatch()) {
            headings.append({line.toString(), sno, lineStart});
            if (sno == 1 && lineCount > 0)
                headings.append({prefaceTitle(), 0, 0});
            ++sno;
        }
        ++lineCount;
        // "\r\n" ends one line.
        if (lineEnd + 1 < length && text.at(lineEnd) == u'\r' && text.at(lineEnd + 1) == u'\n')
            ++lineEnd;
        lineStart = lineEnd + 1;
    }
    return headings;
}

} // namespace LocalBookText
