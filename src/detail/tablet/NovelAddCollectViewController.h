#pragma once
// The tablet favourite dialog: the user's novel pockets, and a tap files the novel into
// one. It tells its delegate 1 once the novel was added and 2 for cancel. Pockets that
// cannot be loaded, or none at all, leave a line saying so in the list's place; cancel
// stays usable. One add at a time.

#include "detail/tablet/NovelDetailPopupDialog.h"
#include "platform/TableView.h"

#include "BookShelf/ShelfRecords.h"

class NovelAddCollectViewControllerDelegate {
public:
    virtual ~NovelAddCollectViewControllerDelegate() = default;
    virtual void novelAddCollectViewControllerDelegateCollect(qint64 code) = 0;
    // Never sent: the dialog has no text input.
    virtual void novelAddCollectViewControllerDelegateKeyboardShowOrHide(bool shown) { Q_UNUSED(shown) }
};

class NovelAddCollectViewController : public NovelDetailPopupDialog,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("NovelAddCollectViewController");
    static inline const QString cellIdentifier = QStringLiteral("NovelAddCollectViewControllerCellIdertifier");
    static constexpr qreal kRowHeight = 40;
    static constexpr QSizeF kSize{320, 330};

    explicit NovelAddCollectViewController(QObject *parent = nullptr);

    NovelAddCollectViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(NovelAddCollectViewControllerDelegate *delegate) { m_delegate = delegate; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }

    void btnPress(platform::Button *sender) override;
    void addPocketNovelToServer(qint64 pocketId, qint64 novelId);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void layoutDialog(QSizeF size) override;

private:
    void pocketsLoaded(const QString &text);
    void added(const QString &text);

    NovelAddCollectViewControllerDelegate *m_delegate = nullptr;
    platform::TableView *m_tableView = nullptr;
    platform::Button *m_cancelBtn = nullptr;
    bool m_adding = false;
    bool m_added = false;
};
