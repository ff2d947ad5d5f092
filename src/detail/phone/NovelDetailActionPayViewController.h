#pragma once
// The phone bounty dialog: the reader tips the novel one of eight fixed amounts of
// "火券". The chosen level lives in the page's view model, so reopening the dialog on
// the same page keeps it. Confirm sends once: the button stays disabled while the
// bounty is on its way (and after it succeeded, until the dialog closes).

#include "detail/phone/NovelDetailActionDialog.h"
#include "platform/CollectionView.h"

#include <QStringList>

namespace platform {
struct Notification;
}

class NovelDetailActionPayViewController : public NovelDetailActionDialog,
                                           public platform::CollectionViewDataSource,
                                           public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr qreal kCellHeight = 30;

    static NovelDetailActionPayViewController *instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel);

    platform::Label *moneyLabel() const { return m_moneyLabel; }
    platform::CollectionView *payCollectionView() const { return m_payCollectionView; }
    bool isSending() const { return m_sending; }

    void updateMoney();
    void updateTitle();
    void tapBuyBtn();

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    explicit NovelDetailActionPayViewController(std::shared_ptr<NovelDetailViewModel> viewModel, QObject *parent = nullptr);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    qreal layoutContent(qreal width, qreal top) override;
    void tapSureBtn() override;

private:
    void showResult(const QVariantMap &result);

    QStringList m_payLevelList;
    platform::Label *m_moneyLabel = nullptr;
    platform::Button *m_openBuyBtn = nullptr;
    platform::CollectionView *m_payCollectionView = nullptr;
    bool m_sending = false;
};
