// Comment rows: 1,000 comment texts with emoticons and badges rendered (CommentService)
// and laid out as text documents at a phone row's width, beside the same texts laid
// out as plain Qt text documents at the same width and font. Prints the ratio.

#include "BenchRatio.h"
#include "BenchText.h"

#include "comments/model/CommentService.h"
#include "comments/model/CommentTextDocument.h"
#include "foundation/values/AppFont.h"
#include "platform/Sandbox.h"
#include "shell/LocaleService.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// 331 points. Both benchmarks wrap at this one width, so their ratio compares equal line breaking.
constexpr qreal kRowWidth = 375 - 44;

// Short comments of 10 to 120 characters, one emoticon in three texts, some with two.
const QStringList &texts()
{
    static const QStringList made = [] {
        QStringList out;
        // The fixed seed gives the same lengths and emoticon numbers on each run, so results can
        // be compared between runs.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> length(10, 120);
        std::uniform_int_distribution<int> emoticon(1, 67);
        const QString prose = chineseText(200000, 11).remove(QLatin1Char('\n'));
        // Each text takes the next stretch of the prose, so no two share one; at most 1,000 x 120
        // = 120,000 characters are used up.
        qsizetype at = 0;
        for (int i = 0; i < 1000; ++i) {
            const int n = length(random);
            QString text = prose.mid(at, n);
            at += n;
            // The number is padded to three digits: 7 becomes [em:qkgirl:007].
            if (i % 3 == 0)
                text.insert(n / 2, QStringLiteral("[em:qkgirl:%1]").arg(emoticon(random), 3, 10, QLatin1Char('0')));
            // Text 7 gets only this code, at its end; multiples of 21 get one in the middle as
            // well.
            if (i % 7 == 0)
                text += QStringLiteral("[em:qkgirl:%1]").arg(emoticon(random), 3, 10, QLatin1Char('0'));
            out << text;
        }
        return out;
    }();
    return made;
}

void BM_CommentRows(benchmark::State &state)
{
    // Fetched before the loop, because the first call builds the texts and that must not be timed.
    const QStringList &all = texts();
    for (auto _ : state) {
        qreal height = 0;
        for (int i = 0; i < all.size(); ++i) {
            const platform::AttributedString shown = CommentService::comment(all.at(i), 13, Qt::gray, i % 5, 5);
            height += CommentTextDocument::size(shown, kRowWidth).height();
        }
        benchmark::DoNotOptimize(height);
    }
}

void BM_PlainDocuments(benchmark::State &state)
{
    const QStringList &all = texts();
    const QFont font = AppFont::hyQiHei(13);
    for (auto _ : state) {
        qreal height = 0;
        // The emoticon codes stay in as plain characters here, 15 for each code.
        for (const QString &text : all) {
            QTextDocument document;
            // Qt's default margin of 4 on each side would leave only 323 of the 331 points for
            // text.
            document.setDocumentMargin(0);
            document.setDefaultFont(font);
            document.setTextWidth(kRowWidth);
            document.setPlainText(text);
            // Qt lays a document out lazily; asking for its size forces the whole layout.
            height += document.documentLayout()->documentSize().height();
        }
        benchmark::DoNotOptimize(height);
    }
}

// MinTime becomes part of the benchmark's name, so changing it means changing the names given to
// printRatio in main.
BENCHMARK(BM_CommentRows)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlainDocuments)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir home;
    platform::Sandbox::setRoot(home.path());
    LocaleService::sharedInstance();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "1,000 comment rows rendered and laid out", "BM_CommentRows/min_time:2.000",
               "BM_PlainDocuments/min_time:2.000");
    benchmark::Shutdown();
    return 0;
}
