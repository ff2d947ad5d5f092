#include "BookShelf/screens/BookShelfPocketTagView.h"

#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/screens/ShelfLook.h"
#include "foundation/values/Hairline.h"
#include "platform/AttributedString.h"
#include "platform/Device.h"
#include "platform/Screen.h"

#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kIconSize = 13;

platform::AttributedString tagTitle(const QString &glyph, const QString &name, const QFont &font, const QColor &colour)
{
    const QString text = glyph.isEmpty() ? name : glyph + QStringLiteral(" ") + name;
    platform::AttributedString title(text, platform::TextAttributes{font, colour, {}, {}, {}, {}});
    if (!glyph.isEmpty())
        title.addAttributes(0, int(glyph.size()),
                            platform::TextAttributes{ShelfLook::iconFont(kIconSize), colour, {}, {}, {}, {}});
    return title;
}

} // namespace

BookShelfPocketTagButton::BookShelfPocketTagButton(const QString &glyph, const QString &name, const QFont &font,
                                                   QWidget *parent)
    : platform::Button(parent), m_glyph(glyph), m_name(name), m_font(font)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

qreal BookShelfPocketTagButton::titleWidth(qreal height) const
{
    Q_UNUSED(height)
    return platform::TextMeasure::boundingSize(tagTitle(m_glyph, m_name, m_font, Qt::black), 3000).width();
}

void BookShelfPocketTagButton::setColours(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selected = selected;
    update();
}

void BookShelfPocketTagButton::drawContent(QPainter &painter)
{
    const QColor colour = state() == State::Normal ? m_normal : m_selected;
    const platform::AttributedString title = tagTitle(m_glyph, m_name, m_font, colour);
    const QSizeF size = platform::TextMeasure::boundingSize(title, 3000);
    const QRectF rect((bounds().width() - size.width()) / 2, (bounds().height() - size.height()) / 2, size.width() + 1,
                      size.height());
    platform::TextMeasure::draw(painter, title, rect, Qt::AlignLeft);
}

BookShelfPocketTagView::BookShelfPocketTagView(const QRectF &frame, QWidget *parent) : platform::ScrollView(frame, parent)
{
    m_tagFont = ShelfLook::font(15);
}

BookShelfPocketTagView::~BookShelfPocketTagView()
{
    m_subscription.dispose();
}

int BookShelfPocketTagView::channel() const
{
    return m_viewModel ? m_viewModel->channelIndex() : 0;
}

std::shared_ptr<Pocket> BookShelfPocketTagView::channelPocket() const
{
    if (!m_viewModel)
        return nullptr;
    return channel() == 0 ? m_viewModel->currentPocket() : m_viewModel->curDownloadPocket();
}

void BookShelfPocketTagView::bindViewModel(const std::shared_ptr<BookShelfPocketTypeViewModel> &viewModel)
{
    if (m_viewModel || !viewModel)
        return;
    m_viewModel = viewModel;
    QPointer<BookShelfPocketTagView> self(this);
    const auto refill = [self] {
        if (self && self->m_viewModel)
            self->setTagList(self->channel() != 0 ? self->m_viewModel->downloadPocketTypeList()
                                                  : self->m_viewModel->pocketTypeList());
    };
    platform::reactive::Disposable channel =
        viewModel->channelIndexSignal().subscribe([refill](int) { refill(); }).disposedWith(this);
    platform::reactive::Disposable reloads = viewModel->reloadPocketTypeListSignal()
                                                 .subscribe([self, refill](const QVariant &) {
                                                     platform::Dispatch::mainAsync(self, refill);
                                                 })
                                                 .disposedWith(this);
    m_subscription = platform::reactive::Disposable([channel, reloads]() mutable {
        channel.dispose();
        reloads.dispose();
    });
}

void BookShelfPocketTagView::setTagList(const QList<Pocket> &pockets)
{
    m_tags = pockets;
    reloadTagSubviews();
}

QString BookShelfPocketTagView::glyphFor(const Pocket &pocket, int channelIndex)
{
    QString glyph;
    if (pocket.typeId == 3)
        glyph = ShelfLook::glyph(u'\uE941');
    if (pocket.pocketId != -1 && pocket.typeId == 1)
        glyph = ShelfLook::glyph(u'\uE95C');
    if (pocket.pocketId == -1 && pocket.typeId == 1 && channelIndex == 1)
        glyph = ShelfLook::glyph(u'\uE957');
    if (pocket.pocketId == -1 && channelIndex == 0)
        glyph = ShelfLook::glyph(u'\uE908');
    return glyph;
}

void BookShelfPocketTagView::reloadTagSubviews()
{
    for (BookShelfPocketTagButton *button : std::as_const(m_buttons)) {
        button->removeFromSuperview();
        button->deleteLater();
    }
    m_buttons.clear();
    if (m_tags.isEmpty())
        return;
    const QColor fill = m_tagsBackgroundColor.isValid() ? m_tagsBackgroundColor : QColor::fromRgbF(0.9, 0.91, 0.925);
    const QColor normal = m_tagsTextNormalColor.isValid() ? m_tagsTextNormalColor : QColor(Qt::darkGray);
    const std::shared_ptr<Pocket> current = channelPocket();
    const qint64 currentId = current ? current->pocketId : 0;
    const qreal height = qMax(0.0, frame().height() - 2 * kTagInset);
    qreal right = 0;
    for (int i = 0; i < m_tags.size(); ++i) {
        const Pocket &pocket = m_tags.at(i);
        if (pocket.pocketId == currentId) {
            m_selectIndex = i;
            m_selectPocketId = pocket.pocketId;
        }
        auto *button = new BookShelfPocketTagButton(glyphFor(pocket, channel()), pocket.name, m_tagFont);
        const qreal x = right + kTagGap;
        button->setFrame(QRectF(x, kTagInset, button->titleWidth(height) + kTagPadding, height));
        right = button->frame().right();
        button->layer()->setMasksToBounds(true);
        button->layer()->setCornerRadius(height / 2);
        button->layer()->setBorderColor(m_tagsBorderColor);
        button->layer()->setBorderWidth(hairline());
        button->setBackgroundColor(fill);
        button->setColours(normal, m_tagsTextSelectColor);
        button->setTag(i);
        QPointer<BookShelfPocketTagView> self(this);
        connect(button, &platform::Button::touchUpInside, this, [self](platform::Button *sender) {
            if (self)
                self->buttonPress(sender->tag());
        });
        m_buttons << button;
        addContentSubview(button);
        button->show();
    }
    initSelectButton();
    if (m_showBottomSplitLine) {
        if (!m_splitLineView)
            m_splitLineView = new platform::View(this);
        m_splitLineView->setBackgroundColor(m_tagsBorderColor);
        m_splitLineView->show();
        m_splitLineView->raise();
    }
    setNeedsLayout();
}

void BookShelfPocketTagView::markSelected()
{
    for (BookShelfPocketTagButton *button : std::as_const(m_buttons))
        button->setSelected(button->tag() == m_selectIndex);
}

void BookShelfPocketTagView::initSelectButton()
{
    if (m_selectIndex >= m_buttons.size()) {
        m_selectIndex = 0;
        m_selectPocketId = 0;
    }
    Pocket candidate = m_tags.first();
    if (m_selectIndex < m_tags.size()) {
        candidate = m_tags.at(m_selectIndex);
        if (candidate.pocketId != m_selectPocketId) {
            const std::shared_ptr<Pocket> current = channelPocket();
            const qint64 currentId = current ? current->pocketId : 0;
            for (int i = 0; i < m_tags.size(); ++i) {
                if (m_tags.at(i).pocketId == currentId) {
                    candidate = m_tags.at(i);
                    m_selectIndex = i;
                    break;
                }
            }
        }
    }
    m_selectPocketId = candidate.pocketId;
    markSelected();
    if (m_viewModel)
        m_viewModel->changeCurrentPocket(std::make_shared<Pocket>(candidate));
}

void BookShelfPocketTagView::tapAt(const QPointF &contentPoint)
{
    for (BookShelfPocketTagButton *button : std::as_const(m_buttons)) {
        if (button->frame().contains(contentPoint)) {
            buttonPress(button->tag());
            return;
        }
    }
}

void BookShelfPocketTagView::buttonPress(int index)
{
    if (index == m_selectIndex || index < 0) {
        markSelected();
        return;
    }
    const Pocket pocket = index < m_tags.size() ? m_tags.at(index) : m_tags.value(0);
    setSelectIndex(index, pocket.pocketId);
    if (m_viewModel)
        m_viewModel->changeCurrentPocket(std::make_shared<Pocket>(pocket));
}

void BookShelfPocketTagView::setSelectIndex(int index, qint64 pocketId)
{
    if (index == m_selectIndex && pocketId == m_selectPocketId)
        return;
    if (index >= 0 && index < m_buttons.size()) {
        m_selectIndex = index;
    } else {
        m_selectIndex = 0;
        pocketId = 0;
    }
    m_selectPocketId = pocketId;
    markSelected();
}

void BookShelfPocketTagView::layoutSubviews()
{
    platform::ScrollView::layoutSubviews();
    const qreal right = m_buttons.isEmpty() ? 0 : m_buttons.last()->frame().right() + kTagInset;
    setContentSize(QSizeF(right, frame().height()));
    if (m_splitLineView) {
        // A point above the bottom edge, as long as the screen is at its longest.
        const QSizeF screen = platform::Screen::mainBounds().size();
        m_splitLineView->setFrame(QRectF(0, frame().height() - 1, qMax(screen.width(), screen.height()), hairline()));
    }
}
