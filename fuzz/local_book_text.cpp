// A local text book's bytes: the character set named by the detector, the decoding, and
// the chapter headings found in the decoded text; and the bytes as GB18030, which must
// decode exactly as Qt's own decoder decodes them.

#include "FuzzSupport.h"

#include "reader/engine/data/LocalBookText.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringDecoder qtDecoder("GB18030");
    const QString qtText = qtDecoder.decode(bytes);
    const std::optional<QString> gb18030 = LocalBookText::decodeAs(bytes, "GB18030");
    if (gb18030.has_value() == qtDecoder.hasError() || (gb18030 && *gb18030 != qtText))
        __builtin_trap();

    const QByteArray charset = LocalBookText::detectCharset(bytes);
    const std::optional<QString> text = LocalBookText::decode(bytes, charset);
    if (!text)
        return 0;
    for (const LocalBookText::Heading &heading : LocalBookText::findHeadings(*text)) {
        // Every heading names a line of the text it came from.
        if (heading.pos < 0 || heading.pos > text->size() || heading.title.size() > 79)
            __builtin_trap();
    }
    return 0;
}
