#include "reader/menus/ChapterDirectory.h"

#include "foundation/values/Palette.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

namespace {
const QColor kRed(255, 0, 0);
} // namespace

ChapterDirectory ChapterDirectory::load(const Book &book)
{
    ChapterDirectory directory;
    ContentsService &contents = ContentsService::sharedInstance();
    const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(book);
    directory.currentArticleId = record ? record->articleId : 0;
    for (const Chapter &volume : contents.chaptersWithBook(book)) {
        QList<Article> chapters = contents.articlesWithChapter(volume);
        if (chapters.isEmpty())
            continue;
        for (int row = 0; row < chapters.size(); ++row) {
            if (record && chapters[row]._id == record->articleId)
                directory.current = {int(directory.volumes.size()), row};
        }
        directory.volumes.append({volume, std::move(chapters)});
    }
    return directory;
}

const Article *ChapterDirectory::chapterAt(const platform::IndexPath &path) const
{
    if (path.section < 0 || path.section >= volumes.size())
        return nullptr;
    const QList<Article> &chapters = volumes[path.section].chapters;
    return path.row >= 0 && path.row < chapters.size() ? &chapters[path.row] : nullptr;
}

ChapterDirectory::RowLook ChapterDirectory::rowLook(const Article &chapter, bool isCurrent)
{
    const QString cached = localText(QStringLiteral("已缓存"));
    const bool stored = chapter.isDownload == 1;
    RowLook look{Qt::black, Palette::textLight, QString()};
    if (stored)
        look = {Qt::black, Palette::textLight, cached};
    if (chapter.isVip != 0) {
        look = {kRed, kRed, QStringLiteral("VIP")};
        // A paid VIP chapter's mark is not converted to the interface language.
        if (chapter.needFireMoney == 0)
            look = {kRed, kRed, stored ? QStringLiteral("已缓存") : QString()};
    }
    if (isCurrent) {
        look.title = Palette::mediaOrange;
        look.status = Palette::mediaOrange;
    }
    return look;
}

void ChapterDirectory::choose(const Book &book, const Article &chapter)
{
    ReadingRecordService &records = ReadingRecordService::sharedInstance();
    const std::shared_ptr<ReadingRecord> record = records.loadReadingRecord(book);
    if (book.isLocal())
        records.savePos(chapter.pos, chapter._id, chapter.chapterId, book);
    else if (!record || record->articleId != chapter._id)
        records.savePos(0, chapter._id, chapter.chapterId, book);
}

namespace CatalogueNavigation {

void toReadBook(const Book &book, const std::shared_ptr<ReaderViewModel> &readViewModel, platform::ViewController *from)
{
    if (readViewModel) {
        readViewModel->closeCommonMenu();
        readViewModel->reloadPage();
        return;
    }
    AppService::toReadBook(std::make_shared<Book>(book), from);
}

} // namespace CatalogueNavigation
