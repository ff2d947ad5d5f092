#include "shell/OpenCCService.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDir>
#include <QStringEncoder>
#include <QStringList>

#include <opencc/SimpleConverter.hpp>

#include <exception>
#include <string>

namespace {

// Every half of a surrogate pair has its other half beside it; UTF-8 cannot carry a
// lone half, so such a text would come back changed.
bool hasUnpairedSurrogate(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= n || !text.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

} // namespace

struct OpenCCService::Impl {
    std::unique_ptr<opencc::SimpleConverter> converter;
};

OpenCCService::OpenCCService(unsigned converterType)
    : OpenCCService(converterType, platform::Bundle::main().bundlePath() + QStringLiteral("/opencc"))
{
}

OpenCCService::OpenCCService(unsigned converterType, const QString &resourceDir) : d(std::make_unique<Impl>())
{
    const QString path = QDir(resourceDir).filePath(configurationFile(converterType));
    try {
        d->converter = std::make_unique<opencc::SimpleConverter>(path.toStdString());
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("cannot load %1: %2").arg(path, QString::fromUtf8(e.what())));
    }
}

OpenCCService::~OpenCCService() = default;

QString OpenCCService::configurationFile(unsigned converterType)
{
    static const char *const files[] = {
        "s2t.json",  "t2s.json",   "s2tw.json",  "tw2s.json", "s2hk.json",
        "hk2s.json", "s2twp.json", "tw2sp.json", "t2hk.json", "t2tw.json",
    };
    return QString::fromLatin1(files[converterType < std::size(files) ? converterType : 0]);
}

bool OpenCCService::isValid() const
{
    return d->converter != nullptr;
}

QString OpenCCService::convert(const QString &text) const
{
    if (!d->converter || text.isEmpty() || hasUnpairedSurrogate(text))
        return text;
    // The converter reads up to the first NUL only; convert the runs between them.
    if (text.contains(QChar(0))) {
        QStringList runs = text.split(QChar(0));
        for (QString &run : runs)
            run = convert(run);
        return runs.join(QChar(0));
    }
    // Encoded straight into the string the converter takes: a chapter is a megabyte,
    // and a copy of it by way of a QByteArray costs as much again. The thread keeps that
    // string for its next text, up to a chapter's size, so that each text does not take
    // fresh pages from the system (which a loaded machine makes slow to hand out).
    constexpr size_t kKeptBuffer = 4 * 1024 * 1024;
    thread_local std::string utf8;
    QStringEncoder encoder(QStringConverter::Utf8);
    utf8.resize(size_t(encoder.requiredSpace(text.size())));
    utf8.resize(size_t(encoder.appendToBuffer(utf8.data(), text) - utf8.data()));
    struct Release {
        ~Release()
        {
            if (utf8.capacity() > kKeptBuffer)
                std::string().swap(utf8);
        }
    } release;
    try {
        const std::string converted = d->converter->Convert(utf8);
        if (converted.empty())
            return text;
        return QString::fromUtf8(converted.data(), qsizetype(converted.size()));
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("conversion failed, text kept: %1").arg(QString::fromUtf8(e.what())));
        return text;
    }
}
