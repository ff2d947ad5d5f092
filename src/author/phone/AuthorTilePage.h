#pragma once
// What the phone author's tile pages (my novels, the type picker) share: a grey page
// with the top bar over the pattern picture, whose back arrow leaves the page, and under
// it a grey list of tiles that a pull refreshes, without paging.

#include "author/phone/AuthorLook.h"
#include "platform/CollectionView.h"
#include "platform/ViewController.h"

#include <functional>

class QKCollectionView;

class AuthorTilePage : public platform::ViewController,
                       public platform::CollectionViewDataSource,
                       public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    QKCollectionView *qkCollectionView() const { return m_qkCollectionView; }
    platform::Label *topTitleLabel() const { return m_topBar.titleLabel; }
    platform::Button *backButton() const { return m_topBar.backButton; }

    // Leaves the page.
    void exitVC();

protected:
    void viewDidLayoutSubviews() override;
    // The bar with its title and the list, not shown yet: the page registers its cells
    // and sets the list's spacing before showList.
    void makeBarAndList(const QString &title);
    // The list under the bar, the page its data source and delegate; a pull runs `refresh`.
    void showList(std::function<void()> refresh);
    // The page's own controls on the bar, for its width.
    virtual void layoutBarControls(qreal width) = 0;

    AuthorLook::TopBar m_topBar;
    QKCollectionView *m_qkCollectionView = nullptr;

private:
    void layoutContent();
};
