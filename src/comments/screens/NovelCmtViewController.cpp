/*
 * Joins the tab bar, the pager and the two comment forms of one screen by way of a shared view
 * model. A tab tap only writes the list type to the model; the tab bar and the pager each listen
 * to that type and move by themselves. The totals, the novel's name and the open state of the
 * forms arrive the same way, through the subscriptions made in observe. viewDidLoad must build the
 * tabs and the form area before it calls observe, since the callbacks use them, and the pager
 * comes last.
 */
#include "comments/screens/NovelCmtViewController.h"

#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "comments/phone/CommentFormHost.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/NovelLongCmtFormViewController.h"
#include "comments/phone/NovelShortCmtFormViewController.h"
#include "comments/screens/NovelCmtPagerViewController.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "shell/LocaleService.h"

NovelCmtViewController *NovelCmtViewController::instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel)
{
    return new NovelCmtViewController(std::move(viewModel));
}

NovelCmtViewController::NovelCmtViewController(std::shared_ptr<NovelCmtViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    // Set at construction, so that it already holds when the screen is pushed.
    setHidesBottomBarWhenPushed(true);
}

NovelCmtViewController::~NovelCmtViewController()
{
    // The forms hold the form models inside the model; they go before it.
    delete m_shortForm.data();
    // Either pointer may be null when its form is closed, and delete then does nothing.
    delete m_longForm.data();
}

NovelShortCmtFormViewController *NovelCmtViewController::novelShortCmtFormViewController() const
{
    return m_shortForm;
}

NovelLongCmtFormViewController *NovelCmtViewController::novelLongCmtFormViewController() const
{
    return m_longForm;
}

void NovelCmtViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    navView()->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));

    m_topMenuContainerView = new platform::View;
    m_topMenuContainerView->setBackgroundColor(Qt::white);
    contentView()->addSubview(m_topMenuContainerView);
    const qreal width = CommentLook::screenWidth();
    // The order of the names is the order of the list types: index 0 is the short comments, 1 the
    // reviews. The tag of a tapped tab is passed to changeCmtType unchanged, so swapping the names
    // would make each tab open the other page.
    m_topMenuView = ZRSegmentView::scrollWithFrame(QRectF(0, 0, width, kTabsHeight), {},
                                                   {localText("简评"), localText("书评")});
    m_topMenuView->setSelectBtnIndex(int(m_viewModel->cmtType().value()));
    m_topMenuView->setDelegate(this);
    const qreal hair = hairline();
    m_topMenuView->setXl_splitColor(Palette::grey(210));
    m_topMenuView->setXl_bottomSliderColor(Palette::grey(210));
    m_topMenuView->setXl_sliderColor(CommentLook::accent());
    m_topMenuView->setXl_buttonColorSelected(CommentLook::accent());
    m_topMenuView->setXl_buttonColorNormal(Palette::textDark);
    m_topMenuView->setXl_buttonFont(14);
    m_topMenuView->setXl_splitWidth(hair);
    m_topMenuView->setXl_splitHeight(14);
    m_topMenuView->setXl_bottonLineHeight(hair);
    m_topMenuView->addAll();
    m_topMenuContainerView->addSubview(m_topMenuView);

    m_containerView = new platform::View;
    m_containerView->setBackgroundColor(Palette::screenGrey);
    contentView()->addSubview(m_containerView);
    m_formContainerView = CommentFormHost::makeFormArea(this);
    // The callbacks reach for the tab bar and the form area without testing them, so both have to
    // exist by now. They do not touch the pager, which makes its own subscription.
    observe();

    m_libVC = NovelCmtPagerViewController::instanceWithViewModel(m_viewModel);
    addChildViewController(m_libVC);
    m_libVC->view()->setFrame(m_containerView->bounds());
    m_containerView->addSubview(m_libVC->view());
    // A layout pass may have come before the pager existed; this asks for another one to give all
    // the parts their frames.
    view()->setNeedsLayout();
}

void NovelCmtViewController::observe()
{
    QPointer<NovelCmtViewController> self(this);
    m_viewModel->cmtType()
        .signal()
        .subscribe([self](qint64 type) {
            if (!self)
                return;
            Log::info(QStringLiteral("type ==============   %1").arg(type));
            // This moves the tabs after a swipe as well, since the pager writes the swiped type
            // into the same property.
            self->m_topMenuView->selectIndex(int(type));
        })
        .disposedWith(this);
    m_viewModel->novelName()
        .signal()
        .subscribe([self](const QString &name) {
            // The name is filled in before localText, so the name itself is converted along with
            // the fixed words. updateSegmentViewTitle does it the other way round, as only numbers
            // are inserted there.
            if (self)
                self->navTitleLabel()->setText(localText(QStringLiteral("%1的评论").arg(name)));
        })
        .disposedWith(this);
    // Both titles are rebuilt when either total changes, so one callback serves the two
    // properties.
    for (const platform::reactive::Property<qint64> *total : {&m_viewModel->longCmtCount(), &m_viewModel->shortCmtCount()})
        total->signal()
            .subscribe([self](qint64) {
                if (self)
                    self->updateSegmentViewTitle();
            })
            .disposedWith(this);
    m_viewModel->getLongCmtFormViewModel()
        .longCmtFormOpen()
        .signal()
        .subscribe([self](bool open) {
            // The form models decide what is open; the close path also has to stand a false that
            // comes while no form exists.
            if (self)
                open ? self->doOpenLongCmtForm() : self->doCloseLongCmtForm();
        })
        .disposedWith(this);
    m_viewModel->getShortCmtFormViewModel()
        .shortCmtFormOpen()
        .signal()
        .subscribe([self](bool open) {
            if (self)
                open ? self->doOpenShortCmtForm() : self->doCloseShortCmtForm();
        })
        .disposedWith(this);
}

void NovelCmtViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // Laid out before its content is made when the base sizes the view while loading.
    if (!m_formContainerView)
        return;
    // The tabs keep 36 points at the top and the pager gets the rest: a content view 600 high
    // leaves 564. A box lower than the tabs gives 0, not a negative height.
    const QRectF box = contentView()->bounds();
    m_topMenuContainerView->setFrame(QRectF(0, 0, box.width(), kTabsHeight));
    m_topMenuView->setFrame(QRectF(0, 0, box.width(), kTabsHeight));
    m_containerView->setFrame(QRectF(0, kTabsHeight, box.width(), std::max<qreal>(box.height() - kTabsHeight, 0)));
    // The pager is tested separately because it is made after the form area, which the guard above
    // looks at.
    if (m_libVC)
        m_libVC->view()->setFrame(m_containerView->bounds());
    // The form area takes the bounds of the whole view, not those of the content view used for the
    // parts above.
    m_formContainerView->setFrame(view()->bounds());
    // The casts give the two unrelated form types one pointer type for the list. A closed form is
    // null and is skipped.
    for (platform::ViewController *form : {static_cast<platform::ViewController *>(m_shortForm.data()),
                                           static_cast<platform::ViewController *>(m_longForm.data())})
        if (form)
            form->view()->setFrame(m_formContainerView->bounds());
}

void NovelCmtViewController::viewDidAppear(bool animated)
{
    ZRBaseViewController::viewDidAppear(animated);
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void NovelCmtViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    // Nothing is shown from here: the tab bar and the pager both react to the model's signal,
    // which keeps taps and swipes on one path.
    m_viewModel->changeCmtType(tag);
}

void NovelCmtViewController::updateSegmentViewTitle()
{
    // With 3 short comments and 12 reviews the titles are "简评3条" and "书评12条", in the same order as
    // the tabs were made.
    const QStringList titles{localText("简评%1条").arg(m_viewModel->shortCmtCount().value()),
                             localText("书评%1条").arg(m_viewModel->longCmtCount().value())};
    // The bar rebuilds itself from its names at every layout pass; the totals must outlive it.
    m_topMenuView->setBarButtonNames(titles);
    // The stored names serve later rebuilds; this call renews the titles of the buttons that are
    // there now.
    m_topMenuView->updateButtonTitles(titles);
}

void NovelCmtViewController::doOpenShortCmtForm()
{
    // A form that still exists is embedded again instead of being made twice. The shared pointer
    // points at the form model but shares ownership of the whole novel model, in which the form
    // model lives. A separate owner for that inner object would try to delete it on its own.
    if (!m_shortForm)
        m_shortForm = NovelShortCmtFormViewController::instanceWithViewModel(
            std::shared_ptr<ShortCmtFormViewModel>(m_viewModel, &m_viewModel->getShortCmtFormViewModel()));
    CommentFormHost::embed(this, m_formContainerView, m_shortForm);
}

void NovelCmtViewController::doCloseShortCmtForm()
{
    // A close without an open form has nothing to remove.
    if (!m_shortForm)
        return;
    CommentFormHost::remove(m_formContainerView, m_shortForm);
    // Clearing the pointer makes the next open build a new form instead of embedding the removed
    // one.
    m_shortForm.clear();
}

void NovelCmtViewController::doOpenLongCmtForm()
{
    // Same ownership as for the short form: holding the form model keeps the novel model around it
    // alive. Both forms use the one form area, and opening this one does not close the other.
    if (!m_longForm)
        m_longForm = NovelLongCmtFormViewController::instanceWithViewModel(
            std::shared_ptr<LongCmtFormViewModel>(m_viewModel, &m_viewModel->getLongCmtFormViewModel()));
    CommentFormHost::embed(this, m_formContainerView, m_longForm);
}

void NovelCmtViewController::doCloseLongCmtForm()
{
    if (!m_longForm)
        return;
    CommentFormHost::remove(m_formContainerView, m_longForm);
    // With the pointer null, the layout pass skips the form and the destructor has nothing left to
    // delete for it.
    m_longForm.clear();
}
