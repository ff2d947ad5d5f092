// Traditional Chinese conversion of a 1 MB chapter: through LocaleService, and through
// OpenCC's own converter called directly on UTF-8 text, whole and in the 50-character
// pieces the reader converts chapters in. The ratio of the two shows what the
// service's UTF-16/UTF-8 round trip and its checks cost; both sides load their
// dictionaries and are handed the chapter before the clock starts.

#include "BenchRatio.h"

#include "platform/Bundle.h"
#include "shell/LocaleService.h"

#include <opencc/SimpleConverter.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

const QString &chapter()
{
    static const QString text = [] {
        const QString paragraphs[] = {
            QStringLiteral("这一天，少年独自站在山门前，望着远处的云海发呆。师父说过，修炼之路没有捷径，"
                           "只有一步一个脚印地走下去，才能看见真正的风景。"),
            QStringLiteral("“你又在这里发什么呆？”师姐从台阶上走下来，手里提着一盏灯笼，灯光在夜风里轻轻摇晃。"),
            QStringLiteral("他没有回头，只是轻声说道：“我在想，山那边的世界，会不会和书里写的一样。”"),
            QStringLiteral("远处传来钟声，一声接着一声，仿佛在提醒所有人，新的一年就要开始了。"),
        };
        // Whole blocks of 64 paragraphs up to 1 MB of UTF-8, counted as they go in.
        QString out;
        qsizetype utf8Size = 0;
        int i = 0;
        while (utf8Size < 1024 * 1024) {
            for (int k = 0; k < 64; ++k) {
                const QString &paragraph = paragraphs[i++ % 4];
                out += paragraph + u'\n';
                utf8Size += paragraph.toUtf8().size() + 1;
            }
        }
        return out;
    }();
    return text;
}

qint64 chapterUtf8Size()
{
    static const qint64 size = chapter().toUtf8().size();
    return size;
}

QString openccDir()
{
    return platform::Bundle::main().bundlePath() + QStringLiteral("/opencc");
}

void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * chapterUtf8Size());
}

// The service loads its converter on the first text it converts; the direct converter
// is made before its loop, so the service's is too.
void loadConverter(const LocaleService &locale)
{
    benchmark::DoNotOptimize(locale.localString(QStringLiteral("转换")));
}

void BM_LocaleService_WholeChapter(benchmark::State &state)
{
    const LocaleService locale([] { return qint64(1); }, platform::Bundle::main().bundlePath());
    loadConverter(locale);
    for (auto _ : state)
        benchmark::DoNotOptimize(locale.localString(chapter()));
    setBytes(state);
}

void BM_OpenCCDirect_WholeChapter(benchmark::State &state)
{
    const opencc::SimpleConverter converter(QString(openccDir() + QStringLiteral("/s2t.json")).toStdString());
    const std::string utf8 = chapter().toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Convert(utf8));
    setBytes(state);
}

// The median of the service's time over OpenCC's, pair by pair, in the last run of the
// side-by-side case.
double sideBySideRatio = 0;

// Both conversions in each iteration, taking turns at going first, each timed on this
// thread's processor clock: a slow stretch of a shared machine falls on both alike. A
// conversion takes a third of a second, so a time's worth of iterations would be a
// handful of pairs, and one pair that a burst of the machine's other work met would
// tilt the figure: a fixed count of pairs instead, of which the median ratio is taken.
void BM_SideBySide_WholeChapter(benchmark::State &state)
{
    const LocaleService locale([] { return qint64(1); }, platform::Bundle::main().bundlePath());
    loadConverter(locale);
    const opencc::SimpleConverter converter(QString(openccDir() + QStringLiteral("/s2t.json")).toStdString());
    const std::string utf8 = chapter().toStdString();
    sideBySideRatio = sideBySide(
        state, [&] { return locale.localString(chapter()); }, [&] { return converter.Convert(utf8); });
}

void BM_LocaleService_Pieces50(benchmark::State &state)
{
    const LocaleService locale([] { return qint64(1); }, platform::Bundle::main().bundlePath());
    loadConverter(locale);
    for (auto _ : state)
        benchmark::DoNotOptimize(locale.localStringInPieces(chapter(), 50));
    setBytes(state);
}

void BM_OpenCCDirect_Pieces50(benchmark::State &state)
{
    const opencc::SimpleConverter converter(QString(openccDir() + QStringLiteral("/s2t.json")).toStdString());
    std::vector<std::string> pieces;
    for (qsizetype pos = 0; pos < chapter().size(); pos += 50)
        pieces.push_back(chapter().mid(pos, 50).toStdString());
    for (auto _ : state) {
        std::string out;
        for (const std::string &piece : pieces)
            out += converter.Convert(piece);
        benchmark::DoNotOptimize(out);
    }
    setBytes(state);
}

} // namespace

BENCHMARK(BM_LocaleService_WholeChapter)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenCCDirect_WholeChapter)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SideBySide_WholeChapter)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_LocaleService_Pieces50)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OpenCCDirect_Pieces50)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    // Made once, outside every measurement.
    chapterUtf8Size();
    runPrintingRatios(&argc, argv,
                      {{"1 MB chapter to traditional Chinese", "BM_LocaleService_WholeChapter/min_time:2.000",
                        "BM_OpenCCDirect_WholeChapter/min_time:2.000"},
                       {"1 MB chapter in 50-character pieces", "BM_LocaleService_Pieces50/min_time:2.000",
                        "BM_OpenCCDirect_Pieces50/min_time:2.000"}});
    if (sideBySideRatio > 0)
        std::printf(
            "1 MB chapter to traditional Chinese, both in each iteration, median of the pairs: %.2f x OpenCC direct\n",
            sideBySideRatio);
    return 0;
}
