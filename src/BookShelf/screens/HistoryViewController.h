#pragma once
// The reading history as a full page (type 0, "我的阅读记录"), or the downloaded novels
// (any other type, "下载缓存"): newest first, a tap reads the novel, and in edit mode
// rows are selected (by novel id) and deleted through the store's own delete. The rows
// are read when the page loads and after each deletion, not when it shows again.

#include "foundation/values/QMSafeMutableArray.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"

#include <memory>

class Novel;
namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class HistoryTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ReuseHistoryTableViewCell");
    static constexpr qreal kRowHeight = 90;

    explicit HistoryTableViewCell(const QString &reuseIdentifier = kReuseIdentifier, QWidget *parent = nullptr);

    void setEditOn(bool on);
    void setSelectedNovel(bool selected);
    void setNovel(const std::shared_ptr<Novel> &novel);
    // The disclosure mark at the row's right end (the tablet panel's rows have it).
    void setShowsDisclosure(bool shows);
    platform::Label *disclosure() const { return m_disclosure; }
    const std::shared_ptr<Novel> &novel() const { return m_novel; }
    bool onEditor() const { return m_onEditor; }
    bool onSelected() const { return m_onSelected; }

    platform::ImageView *seleteImage() const { return m_seleteImage; }
    platform::ImageView *noveCover() const { return m_noveCover; }
    platform::Label *novelName() const { return m_novelName; }
    platform::Label *novelTypeName() const { return m_novelTypeName; }
    platform::Label *novelTime() const { return m_novelTime; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_seleteImage;
    platform::ImageView *m_noveCover;
    platform::Label *m_novelName;
    platform::Label *m_novelTypeName;
    platform::Label *m_novelTime;
    platform::Label *m_disclosure;
    qreal m_seleteWidth = 0;
    bool m_onSelected = false;
    bool m_onEditor = false;
    std::shared_ptr<Novel> m_novel;
};

class HistoryViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 64;
    static constexpr qreal kBottomBarHeight = 44;

    static HistoryViewController *instance();
    explicit HistoryViewController(QObject *parent = nullptr);

    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    bool onEditor() const { return m_onEditor; }
    QList<std::shared_ptr<Novel>> novelList() const { return m_novelList.allObjects(); }

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *editoBtn() const { return m_editoBtn; }
    platform::View *containerView() const { return m_containerView; }
    platform::Label *seleteLabel() const { return m_seleteLabel; }
    HistoryTableViewCell *cellAt(int row) const;

    void reload();
    void setEditor(bool on);
    void changeEditor();
    void exitVC();
    // A tap on the bottom bar at `x` within it: the right half deletes, the left selects all.
    void tapAction(qreal x);
    void addSeleteNovel(const std::shared_ptr<Novel> &novel);
    void removeSeleteNovel(const std::shared_ptr<Novel> &novel);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    // Where the downloaded novels come from and how they are deleted; the download
    // history installs them. Without them type 1 lists nothing.
    struct DownloadHistory {
        std::function<QList<std::shared_ptr<Novel>>()> list;
        std::function<void(const QList<std::shared_ptr<Novel>> &)> remove;
    };
    static void setDownloadHistory(DownloadHistory history);

protected:
    void viewDidLoad() override;
    // A phone a reader left in landscape comes back to portrait here.
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void placeBottomBar(bool animated);
    bool isSelected(qint64 novelId) const;

    qint64 m_type = 0;
    bool m_onEditor = false;
    QMSafeMutableArray<std::shared_ptr<Novel>> m_novelList;
    QMSafeMutableArray<std::shared_ptr<Novel>> m_seleteNovelList;
    platform::View *m_menuView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_editoBtn = nullptr;
    platform::Button *m_backBtn = nullptr;
    platform::TableView *m_mytableView = nullptr;
    platform::View *m_containerView = nullptr;
    platform::Label *m_seleteLabel = nullptr;
    platform::Label *m_deleteLabel = nullptr;
    qreal m_containerViewConstraint = -kBottomBarHeight;
};
