#pragma once
// The row and the volume header of the chapter directory list.
//
// A row shows a chapter's title and a status (size and "已缓存", a VIP mark, the
// transfer's percentage), a tick in edit mode, and a thin progress bar while the
// chapter is in transfer. An album row follows its chapter's progress on the audio
// queue from binding until it is reused, bound again or destroyed; a progress value
// that arrives after the chapter was stored never turns it back into a percentage.

#include "audio/AlbumRecords.h"
#include "platform/TableViewCell.h"
#include "platform/reactive/Disposable.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Chapter.h"

#include <optional>

namespace platform {
class Button;
class Label;
class TapGestureRecognizer;
} // namespace platform

class MediaChapterTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("media_category_cell");

    explicit MediaChapterTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~MediaChapterTableViewCell() override;

    void setTitle(const QString &title);
    void setDownloadedStatusText(const QString &text);
    void setVipStatusText(const QString &text);
    void setCurrentReadStatusText(const std::optional<QString> &text = std::nullopt);
    void setStatusText(const QString &text);
    void setEnableSelectMode(bool enable);
    void setDownloadSelected(bool selected);
    bool getDownloadSelect() const;
    void setDownloadProgress(double progress);
    void bindAudio(const Audio &audio);
    void setArticle(const Article &article) { m_article = article; }

    const std::optional<Audio> &audio() const { return m_audio; }
    const std::optional<Article> &article() const { return m_article; }
    bool currentVisist() const { return m_currentVisist; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *statusLabel() const { return m_statusLabel; }
    platform::Button *selectBtn() const { return m_selectBtn; }
    bool progressVisible() const;
    // Where the progress bar lies in the row.
    QRectF progressFrame() const;
    double progress() const { return m_progress; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void progressArrived(const QVariantMap &info, quint64 binding);

    platform::Button *m_selectBtn;
    platform::Label *m_titleLabel;
    platform::Label *m_statusLabel;
    platform::View *m_progressTrack;
    platform::View *m_progressFill;
    platform::View *m_line;
    qreal m_titleInset = 20;
    double m_progress = 0;
    std::optional<Audio> m_audio;
    std::optional<Article> m_article;
    bool m_currentVisist = false;
    platform::reactive::Disposable m_downloadDispose;
    quint64 m_binding = 0;
    bool m_bindingFinished = false;
    QString m_sizeText;
};

class MediaChapterVolumeHeaderView;

class MediaChapterVolumeHeaderViewDelegate {
public:
    virtual ~MediaChapterVolumeHeaderViewDelegate() = default;
    virtual void tapMediaChapterVolumeHeaderView(MediaChapterVolumeHeaderView *header) = 0;
};

class MediaChapterVolumeHeaderView : public platform::TableViewHeaderFooterView {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("media_category_header");

    explicit MediaChapterVolumeHeaderView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void setDelegate(MediaChapterVolumeHeaderViewDelegate *delegate) { m_delegate = delegate; }
    void setTitle(const QString &title);
    void enableSelect(bool enable);
    void setDownloadSelected(bool selected);
    bool downloadSelected() const;
    void tapSelfView();

    std::optional<AlbumVolume> albumVolume;
    std::optional<Chapter> chapter;
    qint64 section = 0;

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *selectBtn() const { return m_selectBtn; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::Button *m_selectBtn;
    platform::TapGestureRecognizer *m_tapRecognizer;
    MediaChapterVolumeHeaderViewDelegate *m_delegate = nullptr;
    qreal m_titleInset = 10;
};
