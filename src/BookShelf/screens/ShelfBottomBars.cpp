/*
 * Provides two bottom bars for the book shelf: one that selects and deletes items, and one that
 * starts a download of everything. Both draw their icons and texts as labels, cover them with
 * buttons that take the taps, and hand the work to the BookShelfViewModel. The first bar holds the
 * model by a shared pointer and keeps its own flag for whether the next press selects or
 * deselects. The second only borrows the model and does nothing when it has gone.
 */
#include "BookShelf/screens/ShelfBottomBars.h"

#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/screens/ShelfLook.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {

// These four code points lie in Unicode's private use area, so they have a shape only in a font
// that defines them; iconLabel() therefore sets ShelfLook::iconFont().
constexpr char16_t kSelectGlyph = u'\uE936';
constexpr char16_t kInverseGlyph = u'\uF1DB';
constexpr char16_t kDeleteGlyph = u'\uE9A7';
constexpr char16_t kDownloadGlyph = u'\uF0ED';

platform::Label *iconLabel(platform::View *parent, char16_t code, const QColor &colour)
{
    auto *label = new platform::Label(parent);
    label->setFont(ShelfLook::iconFont(18));
    label->setTextColor(colour);
    label->setTextAlignment(Qt::AlignCenter);
    label->setText(ShelfLook::glyph(code));
    return label;
}

platform::Label *textLabel(platform::View *parent, const char *text, const QColor &colour)
{
    auto *label = new platform::Label(parent);
    label->setFont(ShelfLook::font(17));
    label->setTextColor(colour);
    label->setText(localText(text));
    return label;
}

} // namespace

SelectAllAndDeleteBottomView::SelectAllAndDeleteBottomView(std::shared_ptr<BookShelfViewModel> viewModel, QWidget *parent)
    : platform::View(parent), m_bookShelfViewModel(std::move(viewModel))
{
    setBackgroundColor(QColor(250, 250, 250));
    layer()->setBorderColor(Palette::hairline);
    layer()->setBorderWidth(hairline());
    m_selectIconLabel = iconLabel(this, kSelectGlyph, Palette::textGrey);
    m_selectTextLabel = textLabel(this, "全选", Palette::textGrey);
    m_deleteIconLabel = iconLabel(this, kDeleteGlyph, Palette::deleteRed);
    m_deleteTextLabel = textLabel(this, "删除", Palette::deleteRed);
    m_splitLine = new platform::View(this);
    m_splitLine->setBackgroundColor(Palette::grey(210));
    // Made after the labels so that the buttons lie on top of them and get the taps. They have no
    // title of their own, and their tags tell myButtonPress() which was pressed.
    m_selectButton = new platform::Button(this);
    m_selectButton->setTag(kSelectTag);
    m_deleteButton = new platform::Button(this);
    m_deleteButton->setTag(kDeleteTag);
    for (platform::Button *button : {m_selectButton, m_deleteButton})
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { myButtonPress(sender); });
    setControllerStatus();
}

// Centres an icon and text in each half. At a width of 400 the icons start at 60 and 260 and the
// texts at 88 and 288, while each button fills its whole half of 200.
void SelectAllAndDeleteBottomView::layoutSubviews()
{
    const qreal half = frame().width() / 2;
    const qreal h = frame().height();
    m_selectIconLabel->setFrame(QRectF(half / 2 - 40, 0, 24, h));
    m_selectTextLabel->setFrame(QRectF(half / 2 - 12, 0, 60, h));
    m_deleteIconLabel->setFrame(QRectF(half + half / 2 - 40, 0, 24, h));
    m_deleteTextLabel->setFrame(QRectF(half + half / 2 - 12, 0, 60, h));
    // The line stops 10 short of the top and bottom, so it is 24 high in a bar of 44, and a bar
    // lower than 20 gets a line of no height.
    m_splitLine->setFrame(QRectF(half, 10, hairline(), qMax(0.0, h - 20)));
    m_selectButton->setFrame(QRectF(0, 0, half, h));
    m_deleteButton->setFrame(QRectF(half, 0, half, h));
}

void SelectAllAndDeleteBottomView::myButtonPress(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kSelectTag) {
        // The flag is turned before it is passed on: if it was false, the model is told to select
        // all and the button then reads "反选"; the next press passes false and brings "全选" back.
        m_isSelect = !m_isSelect;
        if (m_bookShelfViewModel)
            m_bookShelfViewModel->selectAllItems(m_isSelect);
    } else if (sender->tag() == kDeleteTag) {
        if (m_bookShelfViewModel)
            m_bookShelfViewModel->deleteSelectItems();
    }
    setControllerStatus();
}

// Draws the icon and text from m_isSelect alone, so it has to be called after each change of the
// flag.
void SelectAllAndDeleteBottomView::setControllerStatus()
{
    m_selectIconLabel->setText(ShelfLook::glyph(m_isSelect ? kInverseGlyph : kSelectGlyph));
    m_selectTextLabel->setText(localText(m_isSelect ? "反选" : "全选"));
}

ClickDownloadAllView::ClickDownloadAllView(QWidget *parent) : platform::View(parent)
{
    setBackgroundColor(QColor(250, 250, 250));
    layer()->setBorderColor(Palette::hairline);
    layer()->setBorderWidth(hairline());
    m_iconLabel = iconLabel(this, kDownloadGlyph, ShelfLook::orange());
    m_titleLabel = textLabel(this, "一键缓存最新内容", ShelfLook::orange());
    // Replaces the size of 17 that textLabel() has set.
    m_titleLabel->setFont(ShelfLook::font(16));
    m_button = new platform::Button(this);
    connect(m_button, &platform::Button::touchUpInside, this, [this] { tapped(); });
}

void ClickDownloadAllView::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_iconLabel->setFrame(QRectF(w / 2 - 80, 0, 24, h));
    m_titleLabel->setFrame(QRectF(w / 2 - 52, 0, 150, h));
    // The whole bar is one button, so a tap anywhere on it counts.
    m_button->setFrame(bounds());
}

void ClickDownloadAllView::tapped()
{
    // Holding the locked pointer keeps the model alive until the call below is over. If the model
    // has gone, no tip is shown either.
    const std::shared_ptr<BookShelfViewModel> model = m_viewModel.lock();
    if (!model)
        return;
    model->clickToDown();
    // Shown over the window for one second as soon as clickToDown() returns; it announces the
    // start and does not depend on any result.
    UIViewHudTips::hud_showTips(window(), localText("现已启动一键缓存任务"), 1.0);
}
