// A comment as the service sends it: its text rendered for a row (CommentService), laid
// out as a text document, and the comment record's getters over a dictionary. Every
// emoticon code of any count of ASCII digits keeps one place, anything else stays text, an
// emoticon picture is only ever one of the application's own, and the text is never
// read as markup.

#include "FuzzSupport.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentService.h"
#include "comments/model/CommentTextDocument.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    static const QRegularExpression code(QStringLiteral("\\[em:qkgirl:([0-9]+)\\]"));
    const QByteArray bytes = fuzzsupport::bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    const qint64 extType = size > 0 ? qint64(data[0] % 7) - 1 : 0;

    // Each code becomes one character; the rest of the text stays as it was.
    qsizetype expected = text.size();
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        expected -= match.capturedLength() - 1;
        if (const std::optional<QString> name = CommentService::emoticonPictureName(match.captured(1))) {
            static const QRegularExpression fixed(QStringLiteral("^VIDivi0[0-6][0-9]\\.png$"));
            if (!fixed.match(*name).hasMatch())
                __builtin_trap();
        }
    }
    const platform::AttributedString shown = CommentService::comment(text, 13, Qt::black, extType, 5);
    // A badge picture, when the application has one, adds two characters in front.
    if (shown.length() != expected && shown.length() != expected + 2)
        __builtin_trap();
    for (const platform::AttributedString::Run &run : shown.runs()) {
        if (run.start < 0 || run.length < 0 || run.start + run.length > shown.length())
            __builtin_trap();
        if (run.attributes.attachment && shown.string().at(run.start) != QChar(platform::attachmentCharacter))
            __builtin_trap();
    }
    // An excerpt's cut never falls inside a code, and never runs past the asked length.
    for (const qsizetype length : {qsizetype(100), size > 1 ? qsizetype(data[1]) : qsizetype(0)}) {
        const qsizetype cut = CommentService::cutOutsideEmoticons(text, length);
        if (cut < 0 || cut > std::min(length, text.size()))
            __builtin_trap();
        if (cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
            __builtin_trap();
        for (auto it = code.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedStart() < cut && match.capturedEnd() > cut)
                __builtin_trap();
        }
    }

    // The document holds the text as written: only pictures are objects in it.
    if (size < 4096) {
        const auto document = CommentTextDocument::document(shown, 300);
        if (document->characterCount() < 1)
            __builtin_trap();
    }

    // The same bytes as a comment dictionary.
    const QVariant json = QJsonDocument::fromJson(bytes).toVariant();
    const BookLibCommentDetail record(json.typeId() == QMetaType::QVariantMap ? json : QVariant());
    (void)record.commentId();
    (void)record.replyNum();
    (void)record.favCount();
    (void)record.point();
    const QString time = record.createTime();
    (void)BookLibCommentDetail::createDate(time);
    (void)CommentService::comment(record.content(), 14, Qt::gray, record.extType(), record.point());
    return 0;
}
