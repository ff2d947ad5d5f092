// Where pages begin and end on the pagination benchmark's texts, laid out with the real
// fonts at phone size, must not move when pagination gets faster: a 1 MB chapter paged
// forward to its end and back from there, and a 200-chapter book paged forward to its
// end and back across twenty chapter joins. The expected page lengths were recorded
// from the page source as it stood before it kept the chapter string between pages
// (fixtures/page_boundaries.txt; LINTROVE_RECORD_PAGE_BOUNDARIES=<file> writes them
// anew).

#include "../../../bench/PaginationBook.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace pageboundariestest {

using paginationbook::PaginationBook;
using paginationbook::phonePage;

// Pages from `page` on, `forward` or back, at most `most` of them, `page` included. A
// page that begins where the last one ended (forward) or ends where it began (back) in
// the same chapter is written as its length; any other as its chapter's place in the
// book, its start and its length ("3:0+255").
QStringList walk(PaginationBook &book, OnlineContentProvider &source, std::unique_ptr<SinglePagerVieModel> page,
                 bool forward, int most)
{
    QStringList pages;
    std::unique_ptr<SinglePagerVieModel> last;
    while (page && pages.size() < most) {
        const bool follows = last && last->articleId == page->articleId
                             && (forward ? page->range.location == last->range.end()
                                         : page->range.end() == last->range.location);
        if (follows) {
            pages << QString::number(page->range.length);
        } else {
            qsizetype chapter = 0;
            while (chapter < book.store.articles.size() && book.store.articles.at(chapter)._id != page->articleId)
                ++chapter;
            pages << QStringLiteral("%1:%2+%3").arg(chapter).arg(page->range.location).arg(page->range.length);
        }
        std::unique_ptr<SinglePagerVieModel> next = forward ? source.nextSinglePagerVieModelOf(*page)
                                                            : source.preventSinglePagerVieModelOf(*page);
        last = std::move(page);
        page = std::move(next);
    }
    return pages;
}

std::map<QString, QStringList> pageBoundaries()
{
    std::map<QString, QStringList> walks;
    {
        // 1 MB of UTF-16: half a million characters in one chapter.
        PaginationBook chapter(1, 512 * 1024);
        OnlineContentProvider source(chapter.book, chapter.environment());
        const QStringList forward = walk(chapter, source, source.currentSinglePagerVieModelOf(1000, 0, phonePage), true,
                                         100000);
        walks["chapter 1MB forward"] = forward;
        qint64 lastStart = 0;
        for (std::unique_ptr<SinglePagerVieModel> page = source.currentSinglePagerVieModelOf(1000, 0, phonePage);
             page && page->range.end() < page->length; page = source.nextSinglePagerVieModelOf(*page))
            lastStart = qint64(page->range.end());
        walks["chapter 1MB back from the last page"] = walk(
            chapter, source, source.currentSinglePagerVieModelOf(1000, lastStart, phonePage), false, 300);
    }
    {
        PaginationBook book(200, 3000);
        OnlineContentProvider source(book.book, book.environment());
        walks["book 200 forward"] = walk(book, source, source.currentSinglePagerVieModelOf(1000, 0, phonePage), true, 100000);
        walks["book 200 back from chapter 20"] = walk(book, source, source.currentSinglePagerVieModelOf(1020, 0, phonePage),
                                                      false, 100000);
    }
    return walks;
}

// The fixture: a line per walk, its name, a tab and its pages.
std::map<QString, QStringList> readFixture(const QString &path)
{
    std::map<QString, QStringList> walks;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return walks;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            walks[line.left(tab)] = line.mid(tab + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return walks;
}

TEST(PageBoundaries, TheBenchmarkTextsArePagedAsRecorded)
{
    const std::map<QString, QStringList> walks = pageBoundaries();
    if (const QByteArray record = qgetenv("LINTROVE_RECORD_PAGE_BOUNDARIES"); !record.isEmpty()) {
        QFile file(QString::fromLocal8Bit(record));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        for (const auto &[name, pages] : walks)
            out << name << '\t' << pages.join(QLatin1Char(' ')) << '\n';
        return;
    }
    const std::map<QString, QStringList> recorded = readFixture(
        QStringLiteral(LINTROVE_READER_FIXTURES "/page_boundaries.txt"));
    ASSERT_EQ(recorded.size(), walks.size());
    for (const auto &[name, pages] : walks) {
        const auto it = recorded.find(name);
        ASSERT_NE(it, recorded.end()) << name.toStdString();
        const QStringList &expected = it->second;
        EXPECT_EQ(pages.size(), expected.size()) << name.toStdString();
        for (qsizetype i = 0; i < qMin(pages.size(), expected.size()); ++i)
            ASSERT_EQ(pages.at(i), expected.at(i)) << name.toStdString() << ", page " << i;
    }
}

} // namespace pageboundariestest
