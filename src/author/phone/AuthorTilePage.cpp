#include "author/phone/AuthorTilePage.h"

#include "foundation/lists/QKCollectionView.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"

#include <QPointer>

void AuthorTilePage::exitVC()
{
    if (platform::NavigationController *stack = navigationController())
        stack->popViewController(true);
}

void AuthorTilePage::makeBarAndList(const QString &title)
{
    view()->setBackgroundColor(Palette::screenGrey);
    QPointer<AuthorTilePage> self(this);
    m_topBar = AuthorLook::makeTopBar(view(), QStringLiteral("detail_header_bg.png"), title);
    connect(m_topBar.backButton, &platform::Button::touchUpInside, this, [self] {
        if (self)
            self->exitVC();
    });
    m_qkCollectionView = new QKCollectionView(QRectF());
    m_qkCollectionView->setBackgroundColor(Palette::screenGrey);
    m_qkCollectionView->setEnableRefresh(true);
    m_qkCollectionView->setEnableLoadMore(false);
}

void AuthorTilePage::showList(std::function<void()> refresh)
{
    m_qkCollectionView->setDataSource(this);
    m_qkCollectionView->setDelegate(this);
    m_qkCollectionView->setWhenRefreshStart(std::move(refresh));
    view()->addSubview(m_qkCollectionView);
    layoutContent();
}

void AuthorTilePage::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    layoutContent();
}

void AuthorTilePage::layoutContent()
{
    if (!m_qkCollectionView)
        return;
    const qreal width = view()->frame().width();
    AuthorLook::layoutTopBar(m_topBar, width);
    layoutBarControls(width);
    m_qkCollectionView->setFrame(QRectF(0, AuthorLook::kBarHeight, width, view()->frame().height() - AuthorLook::kBarHeight));
}
