// A chapter text as the service sends it: the picture tags found in it (ContentsService
// fetchImages, PictureMarkup), the text laid out in lines (processContent), and the
// chapter string with every tag replaced by a picture or left out (PictureText).

#include "FuzzSupport.h"

#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/PictureMarkup.h"
#include "reader/engine/pages/PictureText.h"

#include <cstddef>
#include <cstdint>

namespace {

// Pictures that never touch the network, the settings or the cache.
std::shared_ptr<const ImageTextAttachment::Environment> offlinePictures()
{
    auto env = std::make_shared<ImageTextAttachment::Environment>();
    env->networkStatus = [] { return qint64(0); };
    env->onlyViaWifi = [] { return false; };
    env->cachedPath = [](const QString &, const QString &) { return QString(); };
    env->fetch = [](const QString &, const QString &) { __builtin_trap(); };
    env->isFetching = [](const QString &, const QString &) { return false; };
    env->placeholder = [](const QString &) { return QImage(); };
    env->pictureAttributes = [] { return platform::TextAttributes(); };
    return env;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    static const auto pictures = offlinePictures();
    const QString text = QString::fromUtf8(fuzzsupport::bytes(data, size));

    const QList<PictureMarkup::Tag> tags = PictureMarkup::find(text);
    int previousEnd = 0;
    int removed = 0;
    for (const PictureMarkup::Tag &tag : tags) {
        // In order, apart, inside the text, on one line.
        if (tag.start < previousEnd || tag.end() > text.size() || tag.url.contains(QLatin1Char('\n')))
            __builtin_trap();
        previousEnd = tag.end();
        removed += tag.length - 1;
    }
    for (const QString &url : ContentsService::fetchImages(text)) {
        if (!PictureMarkup::isWebAddress(url))
            __builtin_trap();
    }
    ContentsService::processContent(text);

    platform::TextAttributes body;
    body.lineSpacing = 8;
    const platform::AttributedString chapter(text, body);
    const platform::AttributedString replaced = PictureText::replaceMarkup(chapter, 1, QSizeF(300, 400), pictures);
    if (replaced.length() != text.size() - removed || PictureText::attachments(replaced).size() != tags.size())
        __builtin_trap();
    for (const platform::AttributedString::Run &run : replaced.runs()) {
        if (run.start < 0 || run.length < 0 || run.start + run.length > replaced.length())
            __builtin_trap();
    }

    // Without pictures the tags go, and nothing else but blanks and line feeds: the other
    // characters stay, in order.
    const platform::AttributedString kept = PictureText::removeMarkup(chapter);
    const auto visible = [](QStringView from) {
        QString out;
        for (const QChar c : from) {
            if (!c.isSpace())
                out += c;
        }
        return out;
    };
    QString outsideTags;
    int from = 0;
    for (const PictureMarkup::Tag &tag : tags) {
        outsideTags += visible(QStringView(text).mid(from, tag.start - from));
        from = tag.end();
    }
    outsideTags += visible(QStringView(text).mid(from));
    if (kept.length() > text.size() || visible(kept.string()) != outsideTags)
        __builtin_trap();
    for (const platform::AttributedString::Run &run : kept.runs()) {
        if (run.start < 0 || run.length < 0 || run.start + run.length > kept.length())
            __builtin_trap();
    }
    return 0;
}
