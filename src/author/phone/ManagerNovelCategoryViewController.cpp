#include "author/phone/ManagerNovelCategoryViewController.h"

#include "author/phone/AuthorLook.h"
#include "author/phone/EditArticleViewController.h"
#include "author/phone/ManagerNovelCategoryCollectionFooterReusableView.h"
#include "author/phone/ManagerNovelCategoryTableViewCell.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "author/phone/NovelDetailNavView.h"
#include "author/records/AuthorChapter.h"
#include "author/records/AuthorVolume.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"

namespace {

constexpr qreal kRowHeight = 40;
constexpr qreal kSpacerHeight = 5;

platform::View *fieldContainer(QWidget *parent)
{
    auto *container = new platform::View(parent);
    container->setBackgroundColor(Qt::white);
    container->layer()->setBorderColor(Palette::grey(210));
    container->layer()->setBorderWidth(hairline());
    container->layer()->setCornerRadius(3);
    return container;
}

platform::Button *barButton(QWidget *parent, const QString &title)
{
    auto *button = new platform::Button(parent);
    button->setTitle(localText(title));
    button->setTitleFont(AuthorLook::font(15));
    button->setTitleColor(Palette::authorBlue);
    return button;
}

} // namespace

ManagerNovelCategoryViewController *ManagerNovelCategoryViewController::instanceWithViewModel(ManagerNovelViewModel *viewModel)
{
    return new ManagerNovelCategoryViewController(viewModel);
}

ManagerNovelCategoryViewController::ManagerNovelCategoryViewController(ManagerNovelViewModel *viewModel)
    : m_viewModel(viewModel)
{
}

ManagerNovelCategoryViewController::~ManagerNovelCategoryViewController()
{
    for (const platform::reactive::Disposable &subscription : std::as_const(m_subscriptions))
        subscription.dispose();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool ManagerNovelCategoryViewController::underReview() const
{
    return m_viewModel && m_viewModel->reviewStatus().value() == 1;
}

void ManagerNovelCategoryViewController::viewDidLoad()
{
    BaseSinglePagerViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    m_dirTableView = new QKTableView(QRectF());
    m_dirTableView->setBackgroundColor(Palette::screenGrey);
    m_dirTableView->registerClass<ManagerNovelCategoryTableViewCell>(ManagerNovelCategoryTableViewCell::kIdentifier);
    m_dirTableView->registerHeaderFooterClass<ManagerNovelCategoryTableViewHeader>(
        ManagerNovelCategoryTableViewHeader::kIdentifier);
    m_dirTableView->registerHeaderFooterClass<ManagerNovelCategoryTableViewFooter>(
        ManagerNovelCategoryTableViewFooter::kIdentifier);
    m_dirTableView->setEnableRefresh(true);
    m_dirTableView->setEnableLoadMore(false);
    m_dirTableView->setSeparatorColor(Qt::transparent);
    view()->addSubview(m_dirTableView);

    m_dirHeader = new NovelDetailNavView(QRectF(0, 0, view()->frame().width(), kSpacerHeight));
    m_dirHeader->line1View()->hide();
    m_dirTableView->setTableHeaderView(m_dirHeader);
    buildBars();

    QPointer<ManagerNovelCategoryViewController> self(this);
    if (m_viewModel && m_viewModel->review().value() == 1) {
        m_reviewFooter = ManagerNovelCategoryCollectionFooterReusableView::instance();
        m_dirTableView->setTableFooterView(m_reviewFooter);
        applyReviewFooter();
        m_subscriptions << m_viewModel->rejectReason().signal().subscribe([self](const QString &) {
            if (self)
                self->applyReviewFooter();
        });
    } else {
        auto *footer = new NovelDetailNavView(QRectF(0, 0, view()->frame().width(), kSpacerHeight));
        footer->line2View()->hide();
        m_dirTableView->setTableFooterView(footer);
    }

    m_dirTableView->setWhenRefreshStart([self] {
        if (!self || !self->m_viewModel)
            return;
        UIViewControllerHudTips::hud_show(self);
        self->m_viewModel->loadDirs();
    });
    if (m_viewModel) {
        m_subscriptions << m_viewModel->loadSignal().subscribe([self](const QVariantMap &result) {
            if (self)
                self->onLoad(result);
        });
        m_subscriptions << m_viewModel->review().signal().subscribe([self](qint64 review) {
            if (self)
                self->m_bottunContainerView->setVisible(review != 1);
            if (self)
                self->layoutContent();
        });
    }
    m_dirTableView->setDataSource(this);
    m_dirTableView->setDelegate(this);
    layoutContent();
    reloadDirs();
    if (m_viewModel && m_viewModel->volumeList().isEmpty()) {
        UIViewControllerHudTips::hud_show(this);
        m_viewModel->loadDirs();
    }
}

void ManagerNovelCategoryViewController::buildBars()
{
    m_grayView = new platform::View(view());
    m_grayView->setBackgroundColor(QColor(0, 0, 0, 80));
    m_grayView->hide();
    QPointer<ManagerNovelCategoryViewController> self(this);
    m_grayView->addGestureRecognizer(new platform::TapGestureRecognizer([self](platform::TapGestureRecognizer *) {
        if (self)
            self->tapGrayView();
    }));

    m_bottunContainerView = new platform::View(view());
    m_bottunContainerView->setBackgroundColor(Palette::grey(248));
    m_addChapterTextFieldContainer = fieldContainer(m_bottunContainerView);
    m_addChapterTextField = new platform::TextField(QRectF(), m_addChapterTextFieldContainer);
    m_addChapterTextField->setPlaceholder(localText(QStringLiteral("请输入新建卷名称")));
    m_addChapterTextField->setFont(AuthorLook::font(14));
    m_addChapterTextField->setTag(1);
    m_createVolumeButton = barButton(m_bottunContainerView, QStringLiteral("发射"));
    connect(m_createVolumeButton, &platform::Button::touchUpInside, this, [this] { tapCreateVoluemButton(); });
    connect(m_addChapterTextField, &platform::TextField::returnPressed, this, [this] {
        m_addChapterTextField->resignFirstResponder();
        tapCreateVoluemButton();
    });

    m_actionContainerView = new platform::View(view());
    m_actionContainerView->setBackgroundColor(Palette::grey(248));
    m_actionContainerView->hide();
    m_modifyChapterTextFieldContainer = fieldContainer(m_actionContainerView);
    m_modifyChapterTextField = new platform::TextField(QRectF(), m_modifyChapterTextFieldContainer);
    m_modifyChapterTextField->setFont(AuthorLook::font(14));
    m_modifyChapterTextField->setTag(2);
    m_closeButton = barButton(m_actionContainerView, QStringLiteral("取消"));
    m_modifyButton = barButton(m_actionContainerView, QStringLiteral("修改"));
    connect(m_closeButton, &platform::Button::touchUpInside, this, [this] { tapCloseButtonView(); });
    connect(m_modifyButton, &platform::Button::touchUpInside, this, [this] { tapModifyButtonView(); });
}

void ManagerNovelCategoryViewController::viewDidLayoutSubviews()
{
    BaseSinglePagerViewController::viewDidLayoutSubviews();
    layoutContent();
}

void ManagerNovelCategoryViewController::layoutContent()
{
    if (!m_dirTableView)
        return;
    const QRectF box = view()->bounds();
    const bool withBar = m_bottunContainerView->isVisibleTo(view());
    const qreal tableBottom = box.height() - (withBar ? kBarHeight : 0);
    m_dirTableView->setFrame(QRectF(0, 0, box.width(), tableBottom));
    if (m_reviewFooter) {
        // The note's height follows its text; the table places it again when it changes.
        const QSizeF size(box.width(), m_reviewFooter->fittingHeight(box.width()));
        if (m_reviewFooter->frame().size() != size) {
            m_reviewFooter->setFrame(QRectF(m_reviewFooter->frame().topLeft(), size));
            reloadDirs();
        }
    }
    const qreal hair = hairline();
    m_bottunContainerView->setFrame(QRectF(0, box.height() - kBarHeight - m_buttonConstraint, box.width(), kBarHeight));
    m_addChapterTextFieldContainer->setFrame(QRectF(10, 8, box.width() - 90, kBarHeight - 16));
    m_addChapterTextField->setFrame(QRectF(6, 0, box.width() - 102, kBarHeight - 16));
    m_createVolumeButton->setFrame(QRectF(box.width() - 75, 0, 70, kBarHeight));
    m_actionContainerView->setFrame(QRectF(0, box.height() - kBarHeight - m_buttonConstraint2, box.width(), kBarHeight));
    m_modifyChapterTextFieldContainer->setFrame(QRectF(10, 8, box.width() - 130, kBarHeight - 16));
    m_modifyChapterTextField->setFrame(QRectF(6, 0, box.width() - 142, kBarHeight - 16));
    m_closeButton->setFrame(QRectF(box.width() - 115, 0, 55, kBarHeight));
    m_modifyButton->setFrame(QRectF(box.width() - 60, 0, 55, kBarHeight));
    for (platform::View *container : {m_addChapterTextFieldContainer, m_modifyChapterTextFieldContainer})
        container->layer()->setBorderWidth(hair);
    m_grayView->setFrame(QRectF(0, 0, box.width(), box.height()));
    m_grayView->raise();
    m_bottunContainerView->raise();
    m_actionContainerView->raise();
}

void ManagerNovelCategoryViewController::applyReviewFooter()
{
    if (!m_reviewFooter || !m_viewModel)
        return;
    switch (m_viewModel->reviewStatus().value()) {
    case -1: m_reviewFooter->setForreject(m_viewModel->rejectReason().value()); break;
    case 1: m_reviewFooter->setInReviewTips(); break;
    default: m_reviewFooter->setForreject(QString()); break;
    }
    layoutContent();
}

void ManagerNovelCategoryViewController::viewWillAppear(bool animated)
{
    BaseSinglePagerViewController::viewWillAppear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &notice) {
        keyboardChanged(notice.userInfo.value(QStringLiteral("frame")).toRectF().height());
    });
    center.observe(this, platform::Keyboard::willHideNotification,
                   [this](const platform::Notification &) { keyboardChanged(0); });
    if (m_viewModel)
        m_viewModel->loadDirs();
}

void ManagerNovelCategoryViewController::viewDidDisappear(bool animated)
{
    BaseSinglePagerViewController::viewDidDisappear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, platform::Keyboard::willShowNotification);
    center.removeObserver(this, platform::Keyboard::willHideNotification);
}

void ManagerNovelCategoryViewController::keyboardChanged(qreal height)
{
    if (height > 0) {
        m_grayView->show();
        if (m_addChapterTextField->isFirstResponder())
            m_buttonConstraint = height;
        else
            m_buttonConstraint2 = height;
    } else {
        m_grayView->hide();
        m_buttonConstraint = 0;
        m_buttonConstraint2 = 0;
    }
    layoutContent();
}

void ManagerNovelCategoryViewController::tip(const QVariant &message)
{
    if (!message.isNull())
        UIViewControllerHudTips::hud_showNormalTips(this, localText(message.toString()));
}

void ManagerNovelCategoryViewController::onLoad(const QVariantMap &result)
{
    const qint64 type = result.value(QStringLiteral("type")).toLongLong();
    const bool ok = result.value(QStringLiteral("code")).toLongLong() == 1;
    const QVariant message = result.value(QStringLiteral("msg"));
    switch (type) {
    case ManagerNovelViewModel::DirsLoaded:
        UIViewControllerHudTips::hud_hide(this);
        m_dirTableView->finishLoading();
        if (ok)
            reloadDirs();
        else
            tip(message);
        break;
    case ManagerNovelViewModel::VolumeRenamed:
        UIViewControllerHudTips::hud_hide(this);
        if (!ok) {
            tip(message);
            break;
        }
        m_viewModel->loadDirs();
        tip(QStringLiteral("修改成功"));
        tapCloseButtonView();
        break;
    case ManagerNovelViewModel::VolumeCreated:
        UIViewControllerHudTips::hud_hide(this);
        if (!ok) {
            tip(message);
            break;
        }
        m_viewModel->loadDirs();
        tip(QStringLiteral("建立新券成功"));
        m_addChapterTextField->setText(QString());
        m_addChapterTextField->resignFirstResponder();
        break;
    default: break;
    }
}

void ManagerNovelCategoryViewController::tapCreateVoluemButton()
{
    const QString title = m_addChapterTextField->text();
    if (title.isEmpty()) {
        tip(QStringLiteral("卷名不能为空"));
        return;
    }
    if (m_viewModel)
        m_viewModel->addVolume(title);
}

void ManagerNovelCategoryViewController::toEditorVolume(const std::shared_ptr<AuthorVolume> &volume)
{
    if (!volume || !m_viewModel || m_viewModel->review().value() == 1)
        return;
    m_actionContainerView->show();
    m_modifyChapterTextField->setText(volume->title);
    m_modifyChapterTextField->becomeFirstResponder();
    m_modifyAuthorVolume = volume;
    layoutContent();
}

void ManagerNovelCategoryViewController::tapModifyButtonView()
{
    const QString title = m_modifyChapterTextField->text();
    if (title.isEmpty()) {
        tip(QStringLiteral("卷名不能为空"));
        return;
    }
    if (!m_modifyAuthorVolume) {
        tapCloseButtonView();
        return;
    }
    if (m_viewModel)
        m_viewModel->modifyVolumes(m_modifyAuthorVolume->volumeId, title);
}

void ManagerNovelCategoryViewController::tapCloseButtonView()
{
    m_addChapterTextField->resignFirstResponder();
    m_modifyChapterTextField->resignFirstResponder();
    m_actionContainerView->hide();
    m_modifyAuthorVolume.reset();
}

void ManagerNovelCategoryViewController::tapGrayView()
{
    m_addChapterTextField->resignFirstResponder();
    m_modifyChapterTextField->resignFirstResponder();
}

void ManagerNovelCategoryViewController::openEidtorArticleVC(const std::shared_ptr<AuthorChapter> &chapter)
{
    if (chapter)
        openEditor(chapter->chapId, chapter->volumeId);
}

void ManagerNovelCategoryViewController::openEidtorArticleVC2(const std::shared_ptr<AuthorVolume> &volume)
{
    if (volume)
        openEditor(0, volume->volumeId);
}

void ManagerNovelCategoryViewController::openEditor(qint64 chapterId, qint64 volumeId)
{
    platform::NavigationController *stack = navigationController();
    if (!stack || !m_viewModel)
        return;
    auto *editor = new EditArticleViewController;
    editor->setChapterId(chapterId);
    editor->setVolumeId(volumeId);
    editor->setAuthorNovel(m_viewModel->authorNovel());
    stack->pushViewController(editor, true);
}

void ManagerNovelCategoryViewController::reloadDirs()
{
    if (m_dirHeader)
        m_dirHeader->line2View()->setHidden(m_reviewFooter && (!m_viewModel || m_viewModel->volumeList().isEmpty()));
    m_dirTableView->reloadData();
}

int ManagerNovelCategoryViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return m_viewModel ? int(m_viewModel->volumeList().size()) : 0;
}

int ManagerNovelCategoryViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    if (!m_viewModel)
        return 0;
    const std::shared_ptr<AuthorVolume> volume = m_viewModel->volumeList().value(section);
    return volume ? int(m_viewModel->volumeChapterDict().value(volume->volumeId).size()) : 0;
}

platform::TableViewCell *ManagerNovelCategoryViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                   const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ManagerNovelCategoryTableViewCell *>(
        tableView->dequeueReusableCell(ManagerNovelCategoryTableViewCell::kIdentifier, indexPath));
    const std::shared_ptr<AuthorVolume> volume = m_viewModel->volumeList().value(indexPath.section);
    cell->setAuthorChapter(volume ? m_viewModel->volumeChapterDict().value(volume->volumeId).value(indexPath.row) : nullptr);
    return cell;
}

qreal ManagerNovelCategoryViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

qreal ManagerNovelCategoryViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return kRowHeight;
}

qreal ManagerNovelCategoryViewController::heightForFooterInSection(platform::TableView *, int)
{
    return kRowHeight;
}

platform::View *ManagerNovelCategoryViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    auto *header = static_cast<ManagerNovelCategoryTableViewHeader *>(
        tableView->dequeueReusableHeaderFooterView(ManagerNovelCategoryTableViewHeader::kIdentifier));
    header->setAuthorVolume(m_viewModel->volumeList().value(section));
    QPointer<ManagerNovelCategoryViewController> self(this);
    header->setTapAction([self](const std::shared_ptr<AuthorVolume> &volume) {
        if (self)
            self->toEditorVolume(volume);
    });
    header->accessIconLabel()->setVisible(m_viewModel->review().value() != 1);
    return header;
}

platform::View *ManagerNovelCategoryViewController::viewForFooterInSection(platform::TableView *tableView, int section)
{
    if (underReview())
        return nullptr;
    auto *footer = static_cast<ManagerNovelCategoryTableViewFooter *>(
        tableView->dequeueReusableHeaderFooterView(ManagerNovelCategoryTableViewFooter::kIdentifier));
    footer->setAuthorVolume(m_viewModel->volumeList().value(section));
    QPointer<ManagerNovelCategoryViewController> self(this);
    footer->setTapAction([self](const std::shared_ptr<AuthorVolume> &volume) {
        if (self)
            self->openEidtorArticleVC2(volume);
    });
    footer->lineView()->setVisible(section != m_viewModel->volumeList().size() - 1);
    return footer;
}

void ManagerNovelCategoryViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                                 const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (underReview())
        return;
    if (auto *cell = dynamic_cast<ManagerNovelCategoryTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        openEidtorArticleVC(cell->authorChapter());
}

ManagerNovelViewModel *ManagerNovelCategoryViewController::viewModel() const
{
    return m_viewModel;
}
