/*
 * Holds a reading place either as a chapter index or as a character position, depending on
 * m_local, and publishes it as percent and title. Construction loads the record and finds the
 * place; the moves then change it in memory, and reLayout() writes it back and signals. Chapter
 * steps commit at once, slider moves wait for a separate reLayout().
 */
#include "reader/menus/PercentMenuViewModel.h"

#include "foundation/values/NSDataReallyMapped.h"
#include "platform/Log.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/LocalBookText.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"

#include <QFileInfo>

#include <mutex>

PercentMenuViewModel::PercentMenuViewModel(const Book &book) : m_model(book), m_local(book.local != 0)
{
    m_readingRecord = ReadingRecordService::sharedInstance().loadReadingRecord(m_model);
    if (m_local) {
        m_localbookLen = getLocalbookContentLength();
        // A book without a record starts at 0. Position 2500 of 10000 gives 0.25; a zero length
        // gives 0 instead of dividing by it.
        m_pos = m_readingRecord ? m_readingRecord->pos : 0;
        const double percent = m_localbookLen ? double(m_pos) / double(m_localbookLen) : 0.0;
        m_percent.setValue(percent);
        m_title.setValue(titleFor(percent, m_model.name4Local()));
        return;
    }
    m_list = ContentsService::sharedInstance().articlesWithBook(m_model._id);
    const qint64 articleId = m_readingRecord ? m_readingRecord->articleId : 0;
    // If no chapter matches the record, the index stays 0 and m_article stays empty, so the title
    // has no name.
    for (qint64 i = 0; i < m_list.size(); ++i) {
        if (m_list[i]._id == articleId) {
            m_currentIndex = i;
            m_article = m_list[i];
            break;
        }
    }
    const double percent = m_list.isEmpty() ? 0.0 : double(m_currentIndex + 1) / double(m_list.size());
    m_percent.setValue(percent);
    m_title.setValue(titleFor(percent, m_article ? m_article->title4Local() : QString()));
}

QString PercentMenuViewModel::titleFor(double percent, const QString &name)
{
    return QString::asprintf("%1.2f%%  ", percent * 100) + name;
}

quint64 PercentMenuViewModel::getLocalbookContentLength() const
{
    // m_local is true for any nonzero value, but only 1 is read as a file; others get length 0,
    // which disables the slider.
    if (m_model.local != 1) {
        Log::info(QStringLiteral("--- book is not local"));
        return 0;
    }
    if (!QFileInfo(m_model.path).isFile())
        return 0;
    const std::shared_ptr<const MappedData> mapped = NSDataReallyMapped::dataWithContentsOfReallyMappedFile(m_model.path);
    if (!mapped)
        return 0;
    const std::optional<QString> text = LocalBookText::decode(mapped->view());
    return text ? quint64(text->size()) : 0;
}

void PercentMenuViewModel::choose(qint64 index, double percent)
{
    // The index must already be within m_list; callers check it.
    m_currentIndex = index;
    m_article = m_list[index];
    m_percent.setValue(percent);
    m_title.setValue(titleFor(percent, m_article->title4Local()));
}

void PercentMenuViewModel::readPercent(double value)
{
    std::lock_guard lock(m_lock);
    if (m_local) {
        if (!isSliderEnabled())
            return;
        m_pos = qint64(double(m_localbookLen) * value);
        m_percent.setValue(value);
        m_title.setValue(titleFor(value, m_model.name4Local()));
        return;
    }
    const qint64 count = m_list.size();
    // With 20 chapters, 0.37 gives 7.4, cut to index 7 and shown as 8 / 20 = 40%. A value of 1.0
    // gives 20, which is out of range and changes nothing.
    const qint64 index = qint64(double(count) * value);
    if (index < 0 || index >= count || index == m_currentIndex)
        return;
    choose(index, double(index + 1) / double(count));
}

void PercentMenuViewModel::readPreventArticle()
{
    std::lock_guard lock(m_lock);
    if (m_local || m_currentIndex <= 0 || m_currentIndex > m_list.size())
        return;
    const qint64 index = m_currentIndex - 1;
    // Stepping back from index 5 of 20 shows 4 / 20 = 20%.
    choose(index, double(index) / double(m_list.size()));
    // The lock is still held while the signal is sent; being recursive, it lets a subscriber on
    // the same thread call back in.
    reLayout();
}

void PercentMenuViewModel::readNextArticle()
{
    std::lock_guard lock(m_lock);
    // This stops at the last chapter and also covers an empty list, where 0 + 1 >= 0.
    if (m_local || m_currentIndex + 1 >= m_list.size())
        return;
    const qint64 index = m_currentIndex + 1;
    choose(index, double(index) / double(m_list.size()));
    reLayout();
}

void PercentMenuViewModel::reLayout()
{
    Log::info(QStringLiteral("------------   re lay out ..."));
    ReadingRecordService &records = ReadingRecordService::sharedInstance();
    if (m_local) {
        // Without a decoded length every place reads as 0: storing it would throw the
        // reader back to the start of the book.
        if (!isSliderEnabled())
            return;
        records.savePos(m_pos, 0, 0, m_model);
    } else if (m_article) {
        records.savePos(0, m_article->_id, m_article->chapterId, m_model);
    } else {
        records.savePos(0, 0, 0, m_model);
    }
    // Sent after the record is saved, so a listener that reads it again gets the new place.
    m_reloadSignal.sendNext({});
}
