#include "BookShelf/screens/BookShelfMenuItemView.h"

#include "BookShelf/screens/ShelfLook.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/views/LibTopsTableViewCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

BookShelfMenuItemView::BookShelfMenuItemView(QWidget *parent) : platform::View(parent)
{
    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, this);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorColor(QColor(255, 255, 255, 40));
    initData();
}

BookShelfMenuItemView::~BookShelfMenuItemView()
{
    m_delegate = nullptr;
}

void BookShelfMenuItemView::initData()
{
    m_items.clear();
    m_tableView->registerClass<LibTopsTableViewCell>(kCellIdentifier);
    initMenuItems();
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
}

void BookShelfMenuItemView::initMenuItems()
{
    m_items.clear();
    const auto item = [](const char *name, char16_t glyph) {
        return QVariantMap{{QStringLiteral("name"), QString::fromUtf8(name)},
                           {QStringLiteral("icon"), QString()},
                           {QStringLiteral("iconName"), ShelfLook::glyph(glyph)},
                           {QStringLiteral("ViewClassName"), QString()}};
    };
    m_items << item("整理收藏", u'\uF085') << item("分类管理", u'\uE942') << item("导入小说", u'\uF0EE');
}

void BookShelfMenuItemView::layoutSubviews()
{
    m_tableView->setFrame(bounds());
}

int BookShelfMenuItemView::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_items.size());
}

platform::TableViewCell *BookShelfMenuItemView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                      const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibTopsTableViewCell *>(tableView->dequeueReusableCell(kCellIdentifier, indexPath));
    const QVariantMap item = m_items.value(indexPath.row);
    cell->setShowSelectedBG(false);
    cell->configCellData(item.value(QStringLiteral("name")).toString(), item.value(QStringLiteral("icon")).toString(),
                         item.value(QStringLiteral("iconName")).toString());
    cell->setBackgroundColor(Qt::transparent);
    cell->nameLabel()->setFont(ShelfLook::font(17));
    cell->nameLabel()->setTextColor(Qt::white);
    cell->iconLabel()->setTextColor(Qt::white);
    return cell;
}

qreal BookShelfMenuItemView::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

void BookShelfMenuItemView::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    if (m_delegate)
        m_delegate->BookShelfMenuItemViewSelected(uint(indexPath.row));
}

ShelfPopover::ShelfPopover(platform::View *content, QWidget *host) : platform::View(host), m_content(content)
{
    setBackgroundColor(Qt::transparent);
    if (host)
        setFrame(QRectF(QPointF(), QSizeF(host->size())));
    content->setParent(this);
    content->setBackgroundColor(Qt::transparent);
}

void ShelfPopover::showBelow(const QPointF &anchor)
{
    const QSizeF size = m_content->frame().size();
    const qreal x = qBound(6.0, anchor.x() - size.width() / 2, qMax(6.0, frame().width() - size.width() - 6));
    m_box = QRectF(x, anchor.y() + kArrow, size.width(), size.height());
    m_arrowX = anchor.x();
    m_content->setFrame(m_box);
    m_content->show();
    show();
    raise();
    update();
}

void ShelfPopover::dismiss()
{
    hide();
    std::function<void()> handler = std::move(m_dismissHandler);
    m_dismissHandler = nullptr;
    deleteLater();
    if (handler)
        handler();
}

void ShelfPopover::drawContent(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(m_box, 4, 4);
    QPainterPath arrow;
    arrow.moveTo(m_arrowX - kArrow / 2, m_box.top() + 0.5);
    arrow.lineTo(m_arrowX, m_box.top() - kArrow);
    arrow.lineTo(m_arrowX + kArrow / 2, m_box.top() + 0.5);
    arrow.closeSubpath();
    painter.fillPath(path.united(arrow), Palette::menuShade);
}

void ShelfPopover::mousePressEvent(QMouseEvent *event)
{
    m_pressedOutside = !m_box.contains(event->position());
    event->accept();
}

void ShelfPopover::mouseReleaseEvent(QMouseEvent *event)
{
    const bool outside = m_pressedOutside && !m_box.contains(event->position());
    m_pressedOutside = false;
    event->accept();
    if (outside)
        dismiss();
}
