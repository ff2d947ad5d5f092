/*
 * Fills the phone detail page's information cell from a shared view model and reports its button
 * taps through one callback. The constructor styles the views and hangs them all under the head's
 * main view, which sits in the content view. bind must supply a view model before reloadData has
 * any effect; reloadData then copies the model's values into the labels and requests a layout, and
 * layoutSubviews places everything by the cell's width. It can run again whenever the model
 * changes, and values the model lacks mostly leave the earlier display in place.
 */
#include "detail/phone/NovelInfoTableViewCell.h"

#include "detail/NovelSignBadge.h"
#include "detail/kit/DetailLook.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {

constexpr qreal kNovelInfoSide = 15;

} // namespace

NovelInfoTableViewCell::NovelInfoTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_mainTimeLabel(DetailLook::label(11, QColor(255, 255, 255, 200))),
      m_mainReadButton(new platform::Button),
      m_mainCategoryButton(new platform::Button),
      m_mainCacheButton(new platform::Button)
{
    setBackgroundColor(Qt::transparent);
    // The rating view's white background: the hearts not earned are white.
    m_head.stars->setBackgroundColor(Qt::white);
    m_head.type->setTextAlignment(Qt::AlignCenter);
    m_head.sign->layer()->setCornerRadius(3);
    m_head.sign->layer()->setMasksToBounds(true);
    m_head.sign->setTextAlignment(Qt::AlignCenter);
    // The order of this table is part of the contract: the loop numbers the buttons upward from
    // Read, so the rows must follow the Tap enum (1 Read, 2 Directory, 3 Download).
    const std::pair<platform::Button *, const char *> buttons[] = {
        {m_mainReadButton, "点击阅读"}, {m_mainCategoryButton, "目录列表"}, {m_mainCacheButton, "缓存下载"}};
    qint64 code = Read;
    for (const auto &[button, title] : buttons) {
        button->setTitle(localText(title));
        button->setTitleFont(AppFont::hyQiHei(14));
        button->layer()->setCornerRadius(4);
        button->layer()->setBorderWidth(1);
        // code is captured by value, so each button keeps its own number although the loop goes on
        // to raise the variable.
        connect(button, &platform::Button::touchUpInside, this, [this, code] { tap(code); });
        ++code;
    }
    setButtonsReady(false);
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_mainTimeLabel, m_mainReadButton, m_mainCategoryButton, m_mainCacheButton})
        m_head.main->addSubview(view);
    contentView()->addSubview(m_head.main);
}

void NovelInfoTableViewCell::bind(const std::shared_ptr<NovelDetailViewModel> &viewModel)
{
    // A null pointer passed first leaves the cell unbound, so a later call can still bind; once a
    // model is held, further ones are ignored.
    if (!m_viewModel)
        m_viewModel = viewModel;
}

void NovelInfoTableViewCell::tap(qint64 code)
{
    // The callback is optional; without one a tap does nothing.
    if (m_tapButtonHandle)
        m_tapButtonHandle(code);
}

void NovelInfoTableViewCell::setButtonsReady(bool ready)
{
    // Until the novel is there the buttons look disabled; the page answers a tap
    // meanwhile with a word that the page is still loading.
    for (platform::Button *button : {m_mainReadButton, m_mainCategoryButton, m_mainCacheButton}) {
        // When ready, only the read button is filled, with white text on rose; the other two are
        // rose text on white.
        const QColor colour = ready ? (button == m_mainReadButton ? Qt::white : Palette::detailRose) : Palette::greyF(0.7);
        button->setTitleColor(colour);
        button->layer()->setBorderColor(ready ? Palette::detailRose : Palette::grey(204));
        button->setBackgroundColor(ready && button == m_mainReadButton ? QBrush(Palette::detailRose) : QBrush(Qt::white));
    }
}

void NovelInfoTableViewCell::fillType(const QString &typeName)
{
    // The invisible dots keep the blanks around the name, which give the badge its room.
    platform::TextAttributes shown;
    // Example: the name "ABC" becomes ".  ABC  .", nine characters, and the clear colour then goes
    // on positions 0 and 8. localText runs before the length is taken, so the last dot is found
    // whatever the translated length.
    shown.font = AppFont::hyQiHei(10);
    shown.foregroundColor = QColor(Qt::white);
    platform::AttributedString text(QStringLiteral(".  %1  .").arg(localText(typeName)), shown);
    platform::TextAttributes clear;
    clear.foregroundColor = QColor(Qt::transparent);
    text.addAttributes(0, 1, clear);
    text.addAttributes(text.length() - 1, 1, clear);
    m_head.type->setAttributedText(text);
}

void NovelInfoTableViewCell::reloadData()
{
    if (!m_viewModel)
        return;
    const NovelDetailViewModel &model = *m_viewModel;
    setButtonsReady(model.novel() != nullptr);
    // Null means the model has no name yet and the label keeps its text; an empty but non-null
    // name would clear it.
    if (!model.novelName().value().isNull())
        m_head.name->setText(localText(model.novelName().value()));
    m_head.stars->changeStarForegroundViewWithScore(model.point());
    if (!model.typeName().isNull())
        fillType(model.typeName());
    m_head.state->setText(localText(model.isFinish() ? "已完结" : "连载中"));
    const QString sign = model.signStatus();
    // A null sign leaves the badge untouched, while a sign without a phone colour hides it.
    if (!sign.isNull()) {
        const std::optional<QColor> badge = NovelSignBadge::phoneColour(sign);
        m_head.sign->setHidden(!badge);
        m_head.sign->setText(localText(sign));
        if (badge)
            m_head.sign->setBackgroundColor(*badge);
    }
    m_head.author->setText(QStringLiteral("%1 / %2字 / %3")
                               .arg(localText(model.authorName().isNull() ? QString() : model.authorName()))
                               .arg(model.charCount())
                               .arg(model.viewTimes()));
    if (model.lastUpdateTime().isValid())
        m_mainTimeLabel->setText(DetailLook::timeText(model.lastUpdateTime(), QStringLiteral("yyyy-MM-dd HH:mm")));
    // Remembering the last requested address keeps repeated reloads from loading the same cover
    // again.
    if (!model.novelCover().isEmpty() && model.novelCover() != m_shownCover) {
        m_shownCover = model.novelCover();
        CoverImageLoader::load(m_head.cover, m_shownCover, StoreFrontStyle::defaultCover());
    }
    setNeedsLayout();
}

void NovelInfoTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_head.main->setFrame(bounds());
    // The head's layout returns the left edge for the time label, which then runs to 15 short of
    // the right side.
    const qreal x = m_head.layout(w, {12, QSizeF(85, 114), 0, 44});
    m_mainTimeLabel->setFrame(QRectF(x, 106, w - x - kNovelInfoSide, 18));
    const qreal gap = 10;
    // Three equal buttons share what the two side margins and two gaps leave: at a width of 320
    // that is (320 - 30 - 20) / 3 = 90, with left edges at 15, 115 and 215, and the last one
    // ending at 305.
    const qreal buttonWidth = (w - 2 * kNovelInfoSide - 2 * gap) / 3;
    const qreal y = 140;
    m_mainReadButton->setFrame(QRectF(kNovelInfoSide, y, buttonWidth, 34));
    m_mainCategoryButton->setFrame(QRectF(kNovelInfoSide + buttonWidth + gap, y, buttonWidth, 34));
    m_mainCacheButton->setFrame(QRectF(kNovelInfoSide + 2 * (buttonWidth + gap), y, buttonWidth, 34));
}
