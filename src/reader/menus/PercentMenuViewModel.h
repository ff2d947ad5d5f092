#pragma once
// The progress board's model: where the reader is in the book (a percent and the name
// of the current chapter, or of a local book), and the moves the board offers. A slider
// value picks a chapter of an online book or a character position (UTF-16 units of the
// decoded text) of a local text book; nothing is stored while the slider moves. The
// place is stored in the book's reading record only at a commit (the slider released
// inside, or a chapter button), which then sends reloadSignal for the reader to lay the
// page out again.
//
// Percent of an online book: (index + 1) / count at creation and after a slider move
// (read once the chapter is finished), index / count after a chapter step (read before
// it starts). A local book whose text cannot be read or decoded has no length: its
// board cannot move (isSliderEnabled is false) and never stores a position. Main thread.

#include "platform/reactive/Property.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"

#include <QList>
#include <QRecursiveMutex>

#include <memory>
#include <optional>

class ReadingRecord;

class PercentMenuViewModel {
public:
    struct Reload {};

    explicit PercentMenuViewModel(const Book &book);
    PercentMenuViewModel(const PercentMenuViewModel &) = delete;
    PercentMenuViewModel &operator=(const PercentMenuViewModel &) = delete;

    // "PercentMenuViewModel reloadSignal": one value after every commit.
    platform::reactive::Signal<Reload> reloadSignal() const { return m_reloadSignal.signal(); }

    const Book &model() const { return m_model; }
    bool isLocal() const { return m_local; }
    const platform::reactive::Property<double> &percent() const { return m_percent; }
    const platform::reactive::Property<QString> &title() const { return m_title; }
    const std::shared_ptr<ReadingRecord> &readingRecord() const { return m_readingRecord; }
    const QList<Article> &list() const { return m_list; }
    qint64 currentIndex() const { return m_currentIndex; }
    const std::optional<Article> &article() const { return m_article; }
    qint64 pos() const { return m_pos; }
    quint64 localbookLen() const { return m_localbookLen; }
    // The chapter buttons work for online books only.
    bool areChapterButtonsEnabled() const { return !m_local; }
    // False for a local book without a decoded length: every position would be 0.
    bool isSliderEnabled() const { return !m_local || m_localbookLen > 0; }

    void readPercent(double value);
    void readPreventArticle();
    void readNextArticle();
    void reLayout();
    quint64 getLocalbookContentLength() const;

    // "%1.2f%%  %@": the percent with two decimals, two spaces, the name.
    static QString titleFor(double percent, const QString &name);

private:
    void choose(qint64 index, double percent);

    Book m_model;
    bool m_local = false;
    platform::reactive::Property<double> m_percent{0};
    platform::reactive::Property<QString> m_title;
    std::shared_ptr<ReadingRecord> m_readingRecord;
    QList<Article> m_list;
    qint64 m_currentIndex = 0;
    std::optional<Article> m_article;
    qint64 m_pos = 0;
    quint64 m_localbookLen = 0;
    QRecursiveMutex m_lock;
    platform::reactive::Subject<Reload> m_reloadSignal{QStringLiteral("PercentMenuViewModel reloadSignal")};
};
