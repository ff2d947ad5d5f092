#include "reader/engine/data/LocalBookText.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <uchardet/uchardet.h>

#include <memory>

namespace LocalBookText {

namespace {

constexpr int maximumHeadingLength = 79;

struct Decoding {
    const char *detected;
    const char *decoder;
};

// Detector answers and the decodings Qt (with ICU) knows them by.
constexpr Decoding decodings[] = {
    {"gb18030", "GB18030"},     {"UTF-8", "UTF-8"},   {"UTF-16BE", "UTF-16BE"}, {"UTF-16LE", "UTF-16LE"},
    {"UTF-16", "UTF-16"},       {"Big5", "Big5"},     {"Shift_JIS", "Shift_JIS"},
    {"windows-1252", "windows-1252"}, {"x-euc-tw", "EUC-TW"}, {"EUC-KR", "EUC-KR"},
    {"EUC-JP", "EUC-JP"},
};

const QRegularExpression &headingPattern()
{
    static const QRegularExpression pattern(QString::fromUtf8(
        "^第?[\\s\\d|零|〇|一|二|三|四|五|六|七|八|九|拾|百|千|万|十|壹|贰|叁|肆|伍|陆|柒|捌|玖|佰|仟|亿|序]+[卷|章|话|节]"));
    return pattern;
}

bool isLineEnd(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// A unit that no book's text holds (beyond a stray one): controls other than white
// space, the replacement character, lone surrogate halves, noncharacters, unassigned.
bool isNotText(char16_t u)
{
    switch (u) {
    case u'\t': case u'\n': case 0x0b: case 0x0c: case u'\r': case 0x0085:
        return false;
    case 0xfffd: case 0xfffe: case 0xffff:
        return true;
    default:
        break;
    }
    if (QChar::isSurrogate(u))
        return true;
    const QChar::Category category = QChar::category(char32_t(u));
    return category == QChar::Other_Control || category == QChar::Other_NotAssigned;
}

} // namespace

QByteArray detectCharset(QByteArrayView bytes)
{
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(),
                                                                                      uchardet_delete);
    if (!detector)
        return {};
    if (uchardet_handle_data(detector.get(), bytes.data(), size_t(bytes.size())) != 0)
        return {};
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

std::optional<QString> decode(QByteArrayView bytes, const QByteArray &detectedCharset)
{
    const QByteArray name = decodingFor(detectedCharset);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !looksLikeText(text))
        return std::nullopt;
    return text;
}

bool looksLikeText(QStringView text)
{
    qsizetype foreign = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x20 && u < 0x7f)
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < length && QChar::isLowSurrogate(text[i + 1].unicode())) {
            if (QChar::category(QChar::surrogateToUcs4(u, text[i + 1].unicode())) == QChar::Other_NotAssigned)
                ++foreign;
            ++i;
            continue;
        }
        if (isNotText(u))
            ++foreign;
    }
    return foreign * 100 <= length;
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
    qsizetype lineStart = 0;
    while (lineStart < length) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < length && !isLineEnd(text.at(lineEnd)))
            ++lineEnd;
        const QStringView line = text.sliced(lineStart, lineEnd - lineStart).trimmed();
        if (!line.isEmpty() && line.size() <= maximumHeadingLength && headingPattern().match(line).hasMatch()) {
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
