// Pagination against bare line breaking: a 200-chapter Chinese book paged forward at
// phone size through the online page source, beside Qt's text layout breaking the same
// chapter strings into lines at the same width and font (nothing else); a 1 MB chapter
// paged the same way; and a 5 MB GB18030 text book detected, decoded and split into
// chapters, beside decoding alone. Prints each ratio and the pages per second; the book's
// and the chapter's ratios also with both sides run in each iteration, which a shared
// machine's changing load does not tilt.

#include "BenchRatio.h"
#include "BenchText.h"
#include "PaginationBook.h"

#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/LocalBookText.h"
#include "reader/engine/pages/OnlineContentProvider.h"
#include "reader/engine/pages/PageLayout.h"
#include "reader/engine/pages/TextLayoutEngine.h"

#include "foundation/values/AppFont.h"
#include "platform/Sandbox.h"

#include <QGuiApplication>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

using paginationbook::bodyAttributes;
using paginationbook::phonePage;
using paginationbook::titleAttributes;

struct BookFixture : paginationbook::PaginationBook {
    using PaginationBook::PaginationBook;

    // Every page of the book, first to last.
    qint64 pageForward()
    {
        OnlineContentProvider source(book, environment());
        qint64 pages = 0;
        std::unique_ptr<SinglePagerVieModel> page = source.currentSinglePagerVieModelOf(store.articles.first()._id, 0,
                                                                                        phonePage);
        while (page) {
            ++pages;
            page = source.nextSinglePagerVieModelOf(*page);
        }
        return pages;
    }

    // Qt's line breaking of the same chapter strings, paragraph by paragraph.
    qint64 breakLines()
    {
        qint64 lines = 0;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        const QFont body = *bodyAttributes().font;
        const QFont title = *titleAttributes().font;
        for (const Article &article : store.articles) {
            const QString chapter = article.title + QLatin1Char('\n') + store.contents.value(article._id).content;
            qsizetype start = 0;
            bool first = true;
            while (start < chapter.size()) {
                qsizetype end = chapter.indexOf(QLatin1Char('\n'), start);
                if (end < 0)
                    end = chapter.size();
                QTextLayout layout(chapter.mid(start, end - start), first ? title : body);
                layout.setTextOption(option);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(phonePage.width());
                    ++lines;
                }
                layout.endLayout();
                start = end + 1;
                first = false;
            }
        }
        return lines;
    }
};

BookFixture &book200()
{
    static BookFixture fixture(200, 3000);
    return fixture;
}

BookFixture &chapter1MB()
{
    // 1 MB of UTF-16: half a million characters in one chapter.
    static BookFixture fixture(1, 512 * 1024);
    return fixture;
}

void BM_PageSource_Book200(benchmark::State &state)
{
    qint64 pages = 0;
    for (auto _ : state)
        pages = book200().pageForward();
    state.counters["pages"] = double(pages);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareLayout_Book200(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(book200().breakLines());
}

void BM_PageSource_Chapter1MB(benchmark::State &state)
{
    qint64 pages = 0;
    for (auto _ : state)
        pages = chapter1MB().pageForward();
    state.counters["pages"] = double(pages);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareLayout_Chapter1MB(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(chapter1MB().breakLines());
}

// The page source's time over the bare layout's in the last run of each side-by-side case.
double bookSideBySideRatio = 0;
double chapterSideBySideRatio = 0;

void BM_SideBySide_Book200(benchmark::State &state)
{
    bookSideBySideRatio = sideBySide(
        state, [] { return book200().pageForward(); }, [] { return book200().breakLines(); });
}

void BM_SideBySide_Chapter1MB(benchmark::State &state)
{
    chapterSideBySideRatio = sideBySide(
        state, [] { return chapter1MB().pageForward(); }, [] { return chapter1MB().breakLines(); });
}

const QByteArray &gb18030Book()
{
    static const QByteArray bytes = [] {
        QString text;
        for (int chapter = 1; text.size() < 2600 * 1024; ++chapter)
            text += QStringLiteral("\n第%1章 远行\n").arg(chapter) + chineseText(3000, unsigned(chapter));
        QStringEncoder encoder("GB18030");
        return QByteArray(encoder.encode(text));
    }();
    return bytes;
}

void BM_SplitTxt_GB18030_5MB(benchmark::State &state)
{
    qint64 headings = 0;
    for (auto _ : state) {
        const std::optional<QString> text = LocalBookText::decode(gb18030Book());
        headings = text ? LocalBookText::findHeadings(*text).size() : -1;
    }
    state.counters["MB"] = double(gb18030Book().size()) / (1024 * 1024);
    state.counters["chapters"] = double(headings);
}

void BM_DecodeOnly_GB18030_5MB(benchmark::State &state)
{
    for (auto _ : state) {
        QStringDecoder decoder("GB18030");
        benchmark::DoNotOptimize(QString(decoder.decode(gb18030Book())));
    }
}

BENCHMARK(BM_PageSource_Book200)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareLayout_Book200)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SideBySide_Book200)->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK(BM_PageSource_Chapter1MB)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareLayout_Chapter1MB)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SideBySide_Chapter1MB)->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK(BM_SplitTxt_GB18030_5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly_GB18030_5MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The page source logs a line for every page: made and handed on as in the
    // application, but not written, so that where stderr goes (a terminal, a file) does
    // not weigh on one side of the ratio.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // The page source asks the contents service, which opens the application's database:
    // in a home of its own, never the user's.
    QTemporaryDir sandbox;
    platform::Sandbox::setRoot(sandbox.path());
    runPrintingRatios(
        &argc, argv,
        {{"200-chapter book through the page source", "BM_PageSource_Book200/min_time:2.000",
          "BM_BareLayout_Book200/min_time:2.000"},
         {"1 MB chapter through the page source", "BM_PageSource_Chapter1MB/min_time:2.000",
          "BM_BareLayout_Chapter1MB/min_time:2.000"},
         {"5 MB GB18030 book detected, decoded and split", "BM_SplitTxt_GB18030_5MB", "BM_DecodeOnly_GB18030_5MB"}});
    if (bookSideBySideRatio > 0)
        std::printf("200-chapter book through the page source, both in each iteration, median of the pairs: %.2f x the bare "
                    "layout\n",
                    bookSideBySideRatio);
    if (chapterSideBySideRatio > 0)
        std::printf(
            "1 MB chapter through the page source, both in each iteration, median of the pairs: %.2f x the bare layout\n",
            chapterSideBySideRatio);
    return 0;
}
