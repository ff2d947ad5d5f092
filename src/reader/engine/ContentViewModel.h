#pragma once
// The page model of one open book. It decides whether the reader can show text yet or
// only a message page, starts loading the book's directory, hands out the page at the
// reading position and the pages next to any page (through its page source), asks the
// page layer to rebuild when texts, theme, font size or script change, and saves the
// reading position after every turn: locally always; for a signed-in user also as the
// shelf's position of an online novel and, once per chapter change, on the service.
//
// Two failures end in a message page instead of a loading page that never ends: a
// chapter text the service refused shows its message and can be fetched again
// (`retryArticle`), and a reading position whose chapter entry is not stored asks for
// the directory again and then opens at the book's first chapter if it is still gone.
//
// Main thread. The content notifications it follows are posted there.

#include "platform/reactive/Signal.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/pages/SinglePagerVieModel.h"
#include "shell/ReaderColor.h"

#include <QHash>
#include <QSizeF>
#include <QString>

#include <memory>

namespace platform {
struct Notification;
}
class Configurationer;
class ContentProvider;
class ReaderShelf;
class ReadingRecord;

class ContentViewModel {
public:
    struct Reload {};

    // `contentType`.
    static constexpr qint64 kMessageOnly = 0;
    static constexpr qint64 kText = 1;

    // Starts loading: the local file is checked, an online book's directory is read from
    // the store and fetched when none is stored or it may be out of date.
    ContentViewModel(const Book &book, std::shared_ptr<ContentProvider> provider, Configurationer &configurationer,
                     ReaderShelf &shelf);
    ContentViewModel(const Book &book, std::shared_ptr<ContentProvider> provider);
    ~ContentViewModel();
    ContentViewModel(const ContentViewModel &) = delete;
    ContentViewModel &operator=(const ContentViewModel &) = delete;

    const Book &model() const { return m_model; }
    // "ContentViewModel reloadSignal": the page on screen must be rebuilt.
    platform::reactive::Signal<Reload> reloadSignal() const { return m_reloadSignal.signal(); }
    const ReaderColor &readerColor() const { return m_readerColor; }
    qint64 contentType() const { return m_contentType; }
    QString msg() const { return m_msg; }
    QSizeF layoutSize() const { return m_layoutSize; }
    const std::shared_ptr<ReadingRecord> &readingRecord() const { return m_readingRecord; }
    ContentProvider &contentProvider() const { return *m_contentProvider; }
    const std::shared_ptr<ContentProvider> &sharedContentProvider() const { return m_contentProvider; }
    qint64 sendBackArticleId() const { return m_sendBackArticleId; }
    bool isLoadDir() const { return m_loadDir; }

    // The page at the reading position, or the message page; never null.
    std::unique_ptr<SinglePagerVieModel> currentPageViewModelForSize(QSizeF size);
    // Null at the book's last (first) page.
    std::unique_ptr<SinglePagerVieModel> nextPageViewModelOf(const SinglePagerVieModel &page);
    std::unique_ptr<SinglePagerVieModel> preventPageViewModelOf(const SinglePagerVieModel &page);

    // Saves the reading position after a turn.
    void pageToPos(qint64 pos, qint64 articleId);
    void reloadContent();
    // Fetches a chapter text that failed again; its page shows the loading page meanwhile.
    void retryArticle(qint64 articleId);
    // The message of a chapter whose text failed; null when it did not.
    QString articleFailure(qint64 articleId) const { return m_failedArticles.value(articleId); }

    void checkLocalBook();
    void loadChaptersOnline(bool fetched);
    void checkNewUpdate();
    void loadChapterNotification(const platform::Notification &notification);
    void loadArticleNotification(const platform::Notification &notification);

private:
    void setMessage(qint64 contentType, const QString &message);
    bool isForThisBook(const platform::Notification &notification) const;
    std::unique_ptr<SinglePagerVieModel> messagePage() const;
    // A loading page of a chapter whose text failed becomes a page with the message.
    std::unique_ptr<SinglePagerVieModel> withFailure(std::unique_ptr<SinglePagerVieModel> page) const;
    // Whether the reading position names a chapter entry that is not stored; fetches the
    // directory again or moves the position to the first chapter.
    bool positionWithoutEntry();

    Configurationer &m_configurationer;
    ReaderShelf &m_shelf;
    Book m_model;
    platform::reactive::Subject<Reload> m_reloadSignal{QStringLiteral("ContentViewModel reloadSignal")};
    ReaderColor m_readerColor;
    qint64 m_contentType = kMessageOnly;
    QString m_msg;
    QSizeF m_layoutSize;
    std::shared_ptr<ReadingRecord> m_readingRecord;
    std::shared_ptr<ContentProvider> m_contentProvider;
    qint64 m_sendBackArticleId = 0;
    bool m_loadDir = false;
    // Chapter id → the message its failed text request ended with.
    QHash<qint64, QString> m_failedArticles;
    // The chapter whose missing entry made us ask for the directory again; 0 when none.
    qint64 m_missingArticleId = 0;
    QList<platform::reactive::Disposable> m_bindings;
};
