#pragma once
// The progress board's model: the comic's chapters in reading order, the chapter and
// picture of the stored reading position, the slider's value and the bubble's text. It
// moves the reader by moving that shared position (through a left-right content model of
// its own) and asks its host to redraw the page on reloadSignal. Made anew each time the
// board opens, so it reads the position afresh. Main thread.

#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class ComicsChaps;
class ComicsContentViewModel;
class ComicsDetailModel;
class ComicsReadingRecord;

class ComicPercentMenuViewModel {
public:
    struct Empty {};

    explicit ComicPercentMenuViewModel(std::shared_ptr<ComicsDetailModel> model);
    ~ComicPercentMenuViewModel();
    ComicPercentMenuViewModel(const ComicPercentMenuViewModel &) = delete;
    ComicPercentMenuViewModel &operator=(const ComicPercentMenuViewModel &) = delete;

    // The picture a slider value stands for among `count` pictures; -1 when there is none.
    // The right end stands for the last picture.
    static qint64 pictureIndexForPercent(double percent, qint64 count);

    qint64 curChapterIndex() const { return m_curChapterIndex; }
    std::shared_ptr<ComicsReadingRecord> readingRecord() const { return m_readingRecord; }
    const platform::reactive::Property<double> &percent() const { return m_percent; }
    const platform::reactive::Property<QString> &title() const { return m_title; }
    const platform::reactive::Property<bool> &hasPreChapter() const { return m_hasPreChapter; }
    const platform::reactive::Property<bool> &hasNextChapter() const { return m_hasNextChapter; }
    bool isHideTitle() const { return m_isHideTitle; }
    platform::reactive::Signal<Empty> reloadSignal() const { return m_reloadSignal.signal(); }

    void readPreventChapter();
    void readNextChapter();
    void readPercent(double percent);
    void reLayout();
    void setPreAndNextEnable();
    void setHideTitleLabel(bool hide) { m_isHideTitle = hide; }

private:
    void jumpToChapter(qint64 index);
    std::optional<QStringList> storedPictures() const;

    std::shared_ptr<ComicsDetailModel> m_model;
    std::shared_ptr<ComicsReadingRecord> m_readingRecord;
    QList<std::shared_ptr<ComicsChaps>> m_chapterlist;
    qint64 m_curChapterIndex = 0;
    std::optional<QStringList> m_chapterPicList;
    qint64 m_currentPicIndex = 0;
    bool m_isHideTitle = false;
    std::unique_ptr<ComicsContentViewModel> m_contentViewModel;
    platform::reactive::Property<double> m_percent{0.0};
    platform::reactive::Property<QString> m_title;
    platform::reactive::Property<bool> m_hasPreChapter{false};
    platform::reactive::Property<bool> m_hasNextChapter{false};
    platform::reactive::Subject<Empty> m_reloadSignal{QStringLiteral("ComicPercentMenuViewModel reloadSignal")};
};
