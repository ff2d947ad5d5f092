// A local text book's bytes: the character set named by the detector, the decoding, and
// the chapter headings found in the decoded text.

#include "FuzzSupport.h"

#include "reader/engine/data/LocalBookText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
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
