#pragma once
// The tablet bounty dialog: the user's coupon balance, eight amounts, and a confirm
// that checks the chosen amount against the cached balance before it posts. It tells
// its delegate 1 once the bounty was paid, 2 for cancel and 3 for a recharge (the dialog
// stays open then). Confirm sends once: it is disabled while the bounty is on its way.

#include "detail/tablet/NovelDetailPopupDialog.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "platform/CollectionView.h"

class QObject;

class NovelBountyViewControllerDelegate {
public:
    virtual ~NovelBountyViewControllerDelegate() = default;
    // `sender` is always null.
    virtual void novelBountyViewControllerBtnPress(QObject *sender, qint64 fireMoney, qint64 buttonTag) = 0;
};

class NovelBountyViewController : public NovelDetailPopupDialog,
                                  public platform::CollectionViewDataSource,
                                  public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("NovelBountyViewController");
    static constexpr QSizeF kSize{TabletPopupMetrics::kNarrowWidth, 340};
    static constexpr QSizeF kItemSize{150, 30};

    // Asks for a fresh balance at once.
    explicit NovelBountyViewController(QObject *parent = nullptr);
    ~NovelBountyViewController() override;

    NovelBountyViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(NovelBountyViewControllerDelegate *delegate) { m_delegate = delegate; }
    qint64 selectFireMoney() const { return m_selectFireMoney; }
    qint64 selectRow() const { return m_selectRow; }
    platform::Label *fireMoneyLabel() const { return m_fireMoneyLabel; }
    platform::CollectionView *collectionView() const { return m_collectionView; }
    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }
    platform::Button *payBtn() const { return m_payBtn; }

    void setInitParam(const QString &title, qint64 fireCount);
    // The balance line; the number (a negative balance shown as 0) in yellow.
    void setfireCount(qint64 fireCount);
    void fillMoney();
    void postFireMoneyToNovel(qint64 fireMoney, qint64 novelId);
    void btnPress(platform::Button *sender) override;

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

    // The balance the check uses: the cached record's, else 0.
    static qint64 cachedBalance();

protected:
    void viewDidLoad() override;
    void layoutDialog(QSizeF size) override;

private:
    void bountyAnswered(const QString &text);

    NovelBountyViewControllerDelegate *m_delegate = nullptr;
    qint64 m_selectFireMoney = 0;
    qint64 m_selectRow = -1;
    bool m_sending = false;
    platform::Label *m_fireMoneyLabel = nullptr;
    platform::CollectionView *m_collectionView = nullptr;
    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
    platform::Button *m_payBtn = nullptr;
};
