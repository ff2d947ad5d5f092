// A comment's text as the service sends it, rendered for a detail row: every emoticon
// code of digits keeps one place, anything else stays text, and an emoticon picture is
// only ever one of the application's own.

#include "FuzzSupport.h"

#include "detail/phone/CommentText.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    static const QRegularExpression code(QStringLiteral("\\[em:qkgirl:([0-9]+)\\]"));
    const QString text = QString::fromUtf8(fuzzsupport::bytes(data, size));
    qint64 extType = size > 0 ? qint64(data[0] % 7) - 1 : 0;

    // Each code becomes one character; the rest of the text stays as it was.
    qsizetype expected = text.size();
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        expected -= match.capturedLength() - 1;
        if (const std::optional<QString> name = CommentText::emoticonPictureName(match.captured(1))) {
            static const QRegularExpression fixed(QStringLiteral("^VIDivi0[0-6][0-9]\\.png$"));
            if (!fixed.match(*name).hasMatch())
                __builtin_trap();
        }
    }
    const platform::AttributedString shown = CommentText::render(text, 13, Qt::black, extType, 5);
    // A badge picture, when the application has one, adds two characters in front.
    if (shown.length() != expected && shown.length() != expected + 2)
        __builtin_trap();
    for (const platform::AttributedString::Run &run : shown.runs()) {
        if (run.start < 0 || run.length < 0 || run.start + run.length > shown.length())
            __builtin_trap();
        if (run.attributes.attachment && shown.string().at(run.start) != QChar(platform::attachmentCharacter))
            __builtin_trap();
    }
    return 0;
}
