#include "author/phone/CreateMyNovelViewController.h"

#include "author/phone/CoverPickFlow.h"
#include "author/phone/CreateMyNovelViewModel.h"
#include "author/phone/KeyboardFollower.h"
#include "author/phone/ManagerNovelSelectTypeViewController.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/NovelApiManager.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

namespace {

const QString kNameCell = QStringLiteral("CreateMyNovelNameTableViewCell");
const QString kTypeCell = QStringLiteral("CreateMyNovelTypeTableViewCell");
const QString kCoverCell = QStringLiteral("CreateMyNovelCoverTableViewCell");
const QString kIntroCell = QStringLiteral("CreateMyNovelIntroTableViewCell");
const QString kIntroPlaceholder = QStringLiteral("请输入简介内容，最多200中文字符");
constexpr qreal kCaptionWidth = 70;
constexpr qreal kMargin = 15;

} // namespace

CreateMyNovelRowCell::CreateMyNovelRowCell(const QString &caption, const QString &reuseIdentifier, QWidget *parent, Lines lines)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_tipsLabel(new platform::Label(contentView())),
      m_line(new platform::View(contentView()))
{
    m_tipsLabel->setText(localText(caption));
    m_tipsLabel->setFont(AuthorLook::font(14));
    m_tipsLabel->setTextColor(Palette::grey(80));
    if (lines == Lines::OverAndUnder)
        m_topLine = new platform::View(contentView());
    for (platform::View *line : separatorLines())
        line->setBackgroundColor(Palette::popupHint);
}

QList<platform::View *> CreateMyNovelRowCell::separatorLines() const
{
    if (m_topLine)
        return {m_topLine, m_line};
    return {m_line};
}

void CreateMyNovelRowCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QSizeF size = contentView()->frame().size();
    m_tipsLabel->setFrame(QRectF(kMargin, 0, kCaptionWidth - kMargin, std::min<qreal>(size.height(), 34)));
    m_line->setFrame(QRectF(0, size.height() - hairline(), size.width(), hairline()));
    if (m_topLine)
        m_topLine->setFrame(QRectF(0, 0, size.width(), hairline()));
}

QRectF CreateMyNovelRowCell::inputFrame() const
{
    const QSizeF size = contentView()->frame().size();
    return QRectF(kCaptionWidth, 0, size.width() - kCaptionWidth - kMargin, size.height() - hairline());
}

CreateMyNovelNameTableViewCell::CreateMyNovelNameTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CreateMyNovelRowCell(QStringLiteral("作品名"), reuseIdentifier, parent, Lines::OverAndUnder),
      m_nameTextField(new platform::TextField(QRectF(), contentView()))
{
    m_nameTextField->setPlaceholder(localText(QStringLiteral("不超过10个中文字符")));
    m_nameTextField->setFont(AuthorLook::font(14));
    // The name stands where the other rows' values do, 4 in from the value column.
    m_nameTextField->setSidePadding(4);
}

void CreateMyNovelNameTableViewCell::layoutSubviews()
{
    CreateMyNovelRowCell::layoutSubviews();
    m_nameTextField->setFrame(inputFrame().adjusted(0, 3, 0, -3));
}

CreateMyNovelTypeTableViewCell::CreateMyNovelTypeTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CreateMyNovelRowCell(QStringLiteral("分类"), reuseIdentifier, parent),
      m_typeLabel(new platform::Label(contentView())),
      m_accessIconLabel(new platform::Label(contentView()))
{
    m_typeLabel->setFont(AuthorLook::font(14));
    m_accessIconLabel->setFont(AuthorLook::iconFont(14));
    m_accessIconLabel->setTextColor(Palette::accountHint);
    m_accessIconLabel->setText(QString(QChar(AuthorLook::kAccessGlyph)));
    m_accessIconLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showTypeName(QString());
}

void CreateMyNovelTypeTableViewCell::showTypeName(const QString &typeName)
{
    const bool chosen = !typeName.isEmpty();
    m_typeLabel->setText(chosen ? typeName : localText(QStringLiteral("点击选择分类")));
    m_typeLabel->setTextColor(chosen ? Palette::grey(40) : Palette::grey(170));
}

void CreateMyNovelTypeTableViewCell::layoutSubviews()
{
    CreateMyNovelRowCell::layoutSubviews();
    const QRectF input = inputFrame();
    m_typeLabel->setFrame(input.adjusted(4, 0, -20, 0));
    m_accessIconLabel->setFrame(QRectF(input.right() - 20, input.top(), 20, input.height()));
}

CreateMyNovelCoverTableViewCell::CreateMyNovelCoverTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CreateMyNovelRowCell(QStringLiteral("封面"), reuseIdentifier, parent),
      m_coverImageView(new platform::ImageView(contentView())),
      m_uploadTipsLabel(new platform::Label(contentView()))
{
    m_coverImageView->setBackgroundColor(Palette::grey(230));
    m_uploadTipsLabel->setText(localText(QStringLiteral("点击上传")));
    m_uploadTipsLabel->setFont(AuthorLook::font(13));
    m_uploadTipsLabel->setTextColor(Palette::grey(120));
}

void CreateMyNovelCoverTableViewCell::layoutSubviews()
{
    CreateMyNovelRowCell::layoutSubviews();
    const QRectF input = inputFrame();
    // The cover's own 4 : 5.
    const qreal height = input.height() - 16;
    m_coverImageView->setFrame(QRectF(input.left() + 4, input.top() + 8, height * 4 / 5, height));
    m_uploadTipsLabel->setFrame(QRectF(m_coverImageView->frame().right() + 12, input.top(), 80, input.height()));
}

CreateMyNovelIntroTableViewCell::CreateMyNovelIntroTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CreateMyNovelRowCell(QStringLiteral("简介"), reuseIdentifier, parent),
      m_introTextView(new platform::TextView(QRectF(), contentView()))
{
    m_introTextView->setPlaceholder(localText(kIntroPlaceholder));
    m_introTextView->setFont(AuthorLook::font(13));
}

void CreateMyNovelIntroTableViewCell::layoutSubviews()
{
    CreateMyNovelRowCell::layoutSubviews();
    m_introTextView->setFrame(inputFrame().adjusted(0, 4, 0, -4));
}

CreateMyNovelViewController *CreateMyNovelViewController::instance()
{
    return new CreateMyNovelViewController;
}

CreateMyNovelViewController::CreateMyNovelViewController()
    : m_viewModel(new CreateMyNovelViewModel(this)),
      // A cover before the novel exists goes up under novel id 0.
      m_coverFlow(new CoverPickFlow(this, [this](const QImage &image, const QString &url) {
          if (m_coverCell)
              m_coverCell->coverImageView()->setImage(image);
          m_viewModel->setCoverUrl(url);
      }))
{
    setTitle(localText(QStringLiteral("我的小说")));
    setHidesBottomBarWhenPushed(true);
    m_keyboard = std::make_unique<KeyboardFollower>([this](qreal height) { followKeyboard(height); });
}

CreateMyNovelViewController::~CreateMyNovelViewController()
{
    m_loadSubscription.dispose();
    m_creation.dispose();
}

void CreateMyNovelViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    m_topBar = AuthorLook::makeTopBar(view(), QStringLiteral("detail_header_bg.png"), QStringLiteral("我的小说"));
    connect(m_topBar.backButton, &platform::Button::touchUpInside, this, [this] { exitVC(); });

    m_table = new platform::TableView(QRectF(), platform::TableView::Style::Plain, view());
    m_table->setBackgroundColor(Qt::white);
    // Each row draws its own line at its foot, the whole width.
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_table->registerClass<CreateMyNovelNameTableViewCell>(kNameCell);
    m_table->registerClass<CreateMyNovelTypeTableViewCell>(kTypeCell);
    m_table->registerClass<CreateMyNovelCoverTableViewCell>(kCoverCell);
    m_table->registerClass<CreateMyNovelIntroTableViewCell>(kIntroCell);
    m_table->setDataSource(this);
    m_table->setDelegate(this);

    m_createButton = new platform::Button(view());
    m_createButton->setBackgroundColor(Palette::authorBlue);
    m_createButton->setTitle(localText(QStringLiteral("创建")));
    m_createButton->setTitleFont(AuthorLook::font(16));
    m_createButton->setTitleColor(Qt::white);
    m_createButton->setTitleColor(Palette::grey(200), platform::Button::State::Highlighted);
    connect(m_createButton, &platform::Button::touchUpInside, this, [this] { tapCreateButton(); });

    QPointer<CreateMyNovelViewController> self(this);
    m_loadSubscription = m_viewModel->loadSignal().subscribe([self](const QVariantMap &result) {
        if (self && result.value(QStringLiteral("type")).toLongLong() == 1)
            self->firstVolumeResult(result);
    });
    connect(m_viewModel, &CreateMyNovelViewModel::typeNameChanged, this, [this](const QString &typeName) {
        if (m_typeCell)
            m_typeCell->showTypeName(typeName);
    });
    viewDidLayoutSubviews();
    m_table->reloadData();
}

void CreateMyNovelViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_table)
        return;
    AuthorLook::layoutTopBar(m_topBar, view()->frame().width());
    placeForm();
}

void CreateMyNovelViewController::placeForm()
{
    const QSizeF size = view()->frame().size();
    const qreal top = AuthorLook::kBarHeight + 10;
    const qreal rows = 34 + 34 + 135 + 80;
    const QRectF table(0, top, size.width(), std::min(rows, size.height() - top));
    m_table->setFrame(table);
    m_createButton->setFrame(QRectF(20, top + rows + 30, size.width() - 40, 44));
    // The rows under the keyboard stay in the table, which scrolls them above it: a row
    // leaving the table would take the focus of the field being written in with it.
    const qreal covered = std::max<qreal>(table.bottom() - (size.height() - m_bottonConstraint), 0);
    platform::EdgeInsets inset;
    inset.bottom = m_bottonConstraint > 0 ? covered : 0;
    m_table->setContentInset(inset);
    if (inset.bottom > 0)
        keepEditedRowInSight();
}

void CreateMyNovelViewController::keepEditedRowInSight()
{
    const int row = m_introCell && m_introCell->introTextView()->isFirstResponder() ? 3
                    : m_nameCell && m_nameCell->nameTextField()->isFirstResponder() ? 0
                                                                                    : -1;
    if (row < 0)
        return;
    const QRectF rowRect = m_table->rectForRowAtIndexPath({0, row});
    const qreal visible = m_table->frame().height() - m_table->contentInset().bottom;
    const qreal top = m_table->contentOffset().y();
    if (rowRect.top() >= top && rowRect.bottom() <= top + visible)
        return;
    m_table->setContentOffset(QPointF(0, std::clamp(rowRect.bottom() - visible, 0.0, std::max(0.0, rowRect.top()))), true);
}

void CreateMyNovelViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    m_keyboard->start();
}

void CreateMyNovelViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    m_keyboard->stop();
}

void CreateMyNovelViewController::followKeyboard(qreal height)
{
    m_bottonConstraint = height;
    if (m_table)
        placeForm();
}

int CreateMyNovelViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return 4;
}

platform::TableViewCell *CreateMyNovelViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                            const platform::IndexPath &indexPath)
{
    // One cell object a row, kept once made, so typed text is never lost to reuse.
    switch (indexPath.row) {
    case 0:
        if (!m_nameCell)
            m_nameCell = static_cast<CreateMyNovelNameTableViewCell *>(tableView->dequeueReusableCell(kNameCell, indexPath));
        return m_nameCell;
    case 1:
        if (!m_typeCell)
            m_typeCell = static_cast<CreateMyNovelTypeTableViewCell *>(tableView->dequeueReusableCell(kTypeCell, indexPath));
        m_typeCell->showTypeName(m_viewModel->typeName());
        return m_typeCell;
    case 2:
        if (!m_coverCell)
            m_coverCell = static_cast<CreateMyNovelCoverTableViewCell *>(tableView->dequeueReusableCell(kCoverCell, indexPath));
        return m_coverCell;
    default:
        if (!m_introCell)
            m_introCell = static_cast<CreateMyNovelIntroTableViewCell *>(tableView->dequeueReusableCell(kIntroCell, indexPath));
        return m_introCell;
    }
}

qreal CreateMyNovelViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    switch (indexPath.row) {
    case 2: return 135;
    case 3: return 80;
    default: return 34;
    }
}

void CreateMyNovelViewController::endEditing()
{
    if (m_introCell)
        m_introCell->introTextView()->resignFirstResponder();
    if (m_nameCell)
        m_nameCell->nameTextField()->resignFirstResponder();
}

void CreateMyNovelViewController::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    endEditing();
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row == 1) {
        if (platform::NavigationController *stack = navigationController())
            stack->pushViewController(ManagerNovelSelectTypeViewController::instanceWithViewModel(m_viewModel), true);
    } else if (indexPath.row == 2) {
        m_coverFlow->start();
    }
}

void CreateMyNovelViewController::tapCreateButton()
{
    if (!m_createButton->isEnabled())
        return;
    if (m_nameCell)
        m_viewModel->setNovelName(m_nameCell->nameTextField()->text());
    if (m_introCell)
        m_viewModel->setIntrol(m_introCell->introTextView()->text());
    const QString failed = m_viewModel->firstFailedCheck(localText(kIntroPlaceholder));
    if (!failed.isNull()) {
        UIViewControllerHudTips::hud_showSlowTips(this, localText(failed));
        return;
    }
    UIViewControllerHudTips::hud_showMessage(this, localText(QStringLiteral("正在提交...")));
    m_createButton->setEnabled(false);
    Log::info(QStringLiteral("creating a novel of type %1").arg(m_viewModel->typeId()));
    QPointer<CreateMyNovelViewController> self(this);
    m_creation.dispose();
    m_creation = NovelApiManager::addNovel(m_viewModel->novelName(), m_viewModel->coverUrl(), m_viewModel->introl(),
                                           m_viewModel->typeId())
                     .subscribe(
                         [self](const ApiResponse &answer) {
                             if (!self)
                                 return;
                             UIViewControllerHudTips::hud_hide(self);
                             // Shown as written, in either interface language.
                             UIViewControllerHudTips::hud_showTips(self, QStringLiteral("提交成功"), 1.0);
                             const qint64 novelId = ApiEnvelope::dataMap(answer).value(QStringLiteral("novelId")).toLongLong();
                             self->m_viewModel->setNovelId(novelId);
                             self->m_viewModel->createFirstVolumes(novelId);
                         },
                         [self](const platform::reactive::Error &error) {
                             if (!self)
                                 return;
                             const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error);
                             const QString msg = answer ? ApiEnvelope::message(*answer) : QString();
                             UIViewControllerHudTips::hud_showTips(
                                 self, msg.isEmpty() ? error.localizedDescription() : localText(msg), 1.0);
                             self->m_createButton->setEnabled(true);
                         });
}

void CreateMyNovelViewController::firstVolumeResult(const QVariantMap &result)
{
    const qint64 code = result.value(QStringLiteral("code")).toLongLong();
    if (code == -1) {
        m_viewModel->createFirstVolumes(m_viewModel->novelId());
        return;
    }
    if (code == CreateMyNovelViewModel::kVolumeGaveUp) {
        // The novel exists; its review page is where the author carries on, so the form
        // still gives way to it, with word of the missing volume.
        platform::AlertView::alert(localText(QStringLiteral("出错了")),
                                   localText(QStringLiteral("作品已创建，但第一卷未能创建，请稍后再添加分卷")),
                                   QStringLiteral("确定"), {})
            ->show();
    }
    AppService::toAddArticleFrom(this, m_viewModel->novelId(), m_viewModel->novelName());
}

void CreateMyNovelViewController::exitVC()
{
    if (platform::NavigationController *stack = navigationController())
        stack->popViewController(true);
}
