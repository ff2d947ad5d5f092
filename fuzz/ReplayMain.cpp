// The main of a fuzz target in the ordinary build: runs the target once on every file
// of the seed folders given as arguments, so the tests check the corpus (a crash or a
// failed check ends the process) without fuzzing.

#include "platform/Dispatch.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir dir(QString::fromLocal8Bit(argv[i]));
        if (!dir.exists()) {
            std::fprintf(stderr, "no seed folder %s\n", argv[i]);
            return 1;
        }
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray seed = file.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(name));
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(seed.constData()), size_t(seed.size()));
            ++count;
        }
    }
    // Background work a seed started must end before the singletons it writes to go.
    platform::Dispatch::waitForGlobalQueues();
    std::fprintf(stderr, "%d seeds replayed\n", count);
    return count > 0 ? 0 : 1;
}
