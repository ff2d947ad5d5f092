#pragma once
// The information cell at the top of the phone detail page: cover, name, score,
// category, serial and sign status, the author line, the update time, and the three
// buttons "点击阅读", "目录列表" and "缓存下载", which hand 1, 2 or 3 to the page.
// Until the view model holds the novel the buttons are drawn disabled.

#include "detail/kit/DetailHeaderViews.h"
#include "platform/TableViewCell.h"

#include <functional>

class NovelDetailViewModel;
namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class NovelInfoTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelInfoTableViewCell");
    enum Tap { Read = 1, Directory = 2, Download = 3 };

    explicit NovelInfoTableViewCell(QWidget *parent = nullptr);

    // Only the first call binds.
    void bind(const std::shared_ptr<NovelDetailViewModel> &viewModel);
    void reloadData();
    void fillType(const QString &typeName);
    void setTapButtonHandle(std::function<void(qint64 code)> handle) { m_tapButtonHandle = std::move(handle); }

    platform::Label *mainSignLabel() const { return m_head.sign; }
    platform::Label *mainTypeLabel() const { return m_head.type; }
    platform::Label *mainFinishStatusLabel() const { return m_head.state; }
    platform::Label *mainAuthorLabel() const { return m_head.author; }
    QKStarRatingView *mainStarView() const { return m_head.stars; }
    platform::ImageView *mainCoverImageView() const { return m_head.cover; }
    platform::Button *mainReadButton() const { return m_mainReadButton; }
    platform::Button *mainCategoryButton() const { return m_mainCategoryButton; }
    platform::Button *mainCacheButton() const { return m_mainCacheButton; }

protected:
    void layoutSubviews() override;

private:
    void tap(qint64 code);
    void setButtonsReady(bool ready);

    std::shared_ptr<NovelDetailViewModel> m_viewModel;
    std::function<void(qint64)> m_tapButtonHandle;
    DetailHeaderViews m_head;
    platform::Label *m_mainTimeLabel;
    platform::Button *m_mainReadButton;
    platform::Button *m_mainCategoryButton;
    platform::Button *m_mainCacheButton;
    QString m_shownCover;
};
