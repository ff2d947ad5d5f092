#pragma once
// "离线缓存", the tablet Mine page's panel of downloaded novels: the novels of the
// download history, newest first, read once when the panel is made (the page makes a
// new panel at every visit). A tap opens the novel in the reader from the page; a
// swiped row is deleted after asking, with the novel's downloaded chapters.

#include "foundation/screens/ZRBaseView.h"
#include "platform/TableRowDeletion.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QList>

#include <memory>

class Novel;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class MineOffLineCacheTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MineOfflineCacheViewCellIndentifier");
    static constexpr qreal kHeight = 83;

    explicit MineOffLineCacheTableViewCell(const QString &identifier = kReuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *categoryLabel() const { return m_categoryLabel; }
    platform::Label *readInfoLabel() const { return m_readInfoLabel; }
    // The disclosure mark at the row's right end.
    platform::Label *disclosure() const { return m_disclosure; }

    void configCellData(const QString &coverName, const QString &name, const QString &category, const QString &readedInfo);

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_coverImageView;
    platform::Label *m_nameLabel;
    platform::Label *m_categoryLabel;
    platform::Label *m_readInfoLabel;
    platform::Label *m_disclosure;
};

class MineOfflineCacheView : public ZRBaseView,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public platform::TableRowDeletionDelegate {
    Q_OBJECT
public:
    static inline const QString viewClassName = QStringLiteral("MineOfflineCacheView");
    static constexpr qreal kHeadHeight = 44;

    explicit MineOfflineCacheView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);

    platform::TableView *tableView() const { return m_tableView; }
    platform::Label *headTitleLabel() const { return m_headTitleLabel; }
    platform::TableRowDeletion *rowDeletion() const { return m_rowDeletion; }
    const QList<std::shared_ptr<Novel>> &novels() const { return m_dataList; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void commitDeleteRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    void deleteRow(int row);

    platform::View *m_headView = nullptr;
    platform::Label *m_headTitleLabel = nullptr;
    platform::TableView *m_tableView = nullptr;
    platform::TableRowDeletion *m_rowDeletion = nullptr;
    QList<std::shared_ptr<Novel>> m_dataList;
};
