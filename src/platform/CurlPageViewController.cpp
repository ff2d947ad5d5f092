#include "platform/CurlPageViewController.h"

#include "platform/Animation.h"
#include "platform/PageCurl.h"
#include "platform/View.h"

#include <QPainter>

namespace platform {

// Draws every one of its pixels: a frame of the turn repaints the curl alone, never the
// page screens beneath it. The pictures of the pages are laid over a picture of what
// lies under the curl once, when the turn starts, so a frame draws nothing beneath them.
class CurlPageViewController::CurlView : public View {
public:
    explicit CurlView(QWidget *parent) : View(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QImage turning;
    QImage under;
    QImage back;
    // Spine in the middle: the left page, which lies still while the right leaf turns.
    QImage left;
    qreal progress = 0;

protected:
    void drawContent(QPainter &painter) override
    {
        if (left.isNull()) {
            PageCurl::paint(painter, bounds(), turning, under, back, progress);
            return;
        }
        const QRectF box = bounds();
        const qreal half = box.width() / 2;
        painter.drawImage(QRectF(0, 0, half, box.height()), left);
        PageCurl::paint(painter, QRectF(half, 0, box.width() - half, box.height()), turning, under, back, progress);
    }
};

namespace {

QImage leftHalf(const QImage &spread)
{
    return spread.copy(0, 0, spread.width() / 2, spread.height());
}

QRect rightHalfOf(const QImage &spread)
{
    return QRect(spread.width() / 2, 0, spread.width() - spread.width() / 2, spread.height());
}

QImage rightHalf(const QImage &spread)
{
    return spread.copy(rightHalfOf(spread));
}

bool isOpaque(const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return !image.hasAlphaChannel();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// `picture` laid over the part `where` of `beneath`, as a frame would show it there.
// Opaque (as pages are), it is marked so: a picture without alpha is copied where it
// goes rather than blended.
QImage laidOver(const QImage &beneath, const QRect &where, const QImage &picture)
{
    QImage shown = beneath.copy(where);
    {
        QPainter painter(&shown);
        painter.drawImage(QRect(QPoint(), where.size()), picture);
    }
    if (isOpaque(shown))
        shown.reinterpretAsFormat(QImage::Format_RGB32);
    return shown;
}

} // namespace

CurlPageViewController::CurlPageViewController(QObject *parent) : PageViewController(parent)
{
}

CurlPageViewController::~CurlPageViewController() = default;

qreal CurlPageViewController::turnProgress() const
{
    return m_curl ? m_progress : -1;
}

QImage CurlPageViewController::pictureOf(ViewController *page)
{
    if (!page)
        return {};
    page->view()->setFrame(view()->bounds());
    return page->view()->snapshot();
}

void CurlPageViewController::beginCurl(const QImage &turning, const QImage &under, const QImage &back, bool forward)
{
    if (!m_curl)
        m_curl = new CurlView(view());
    m_curl->hide();
    m_curl->setFrame(view()->bounds());
    const QImage beneath = view()->snapshot();
    if (m_spineInMiddle) {
        // The leaf's back is the page it uncovers on the left, seen from behind.
        const QRect leftPart(0, 0, turning.width() / 2, turning.height());
        const QRect rightPart = rightHalfOf(turning);
        m_curl->left = laidOver(beneath, leftPart, leftHalf(turning));
        m_curl->turning = laidOver(beneath, rightPart, rightHalf(turning));
        m_curl->under = laidOver(beneath, rightPart, rightHalf(under));
        m_curl->back = leftHalf(under).mirrored(true, false);
    } else {
        m_curl->left = QImage();
        m_curl->turning = laidOver(beneath, turning.rect(), turning);
        m_curl->under = laidOver(beneath, under.rect(), under);
        m_curl->back = back;
    }
    m_forward = forward;
    m_curl->show();
    m_curl->raise();
    setProgress(forward ? 0 : 1);
}

void CurlPageViewController::setProgress(qreal progress)
{
    m_progress = qBound<qreal>(0, progress, 1);
    if (m_curl) {
        m_curl->progress = m_progress;
        // The left page of an open book lies still: only the turning leaf is drawn anew.
        if (m_curl->left.isNull()) {
            m_curl->update();
        } else {
            const QRectF box = m_curl->bounds();
            m_curl->update(QRectF(box.width() / 2, 0, box.width() - box.width() / 2, box.height()).toAlignedRect());
        }
    }
}

void CurlPageViewController::clearTurn()
{
    if (m_curl)
        m_curl->deleteLater();
    m_curl = nullptr;
}

void CurlPageViewController::animateTo(qreal target, std::function<void()> done)
{
    const qreal from = m_progress;
    m_turnDone = std::move(done);
    QPointer<CurlPageViewController> self(this);
    Animation turn(transitionSeconds * qMax<qreal>(0.2, qAbs(target - from)));
    turn.custom(m_curl ? static_cast<QObject *>(m_curl.data()) : this, [self, from, target](qreal p) {
        if (self)
            self->setProgress(from + (target - from) * p);
    });
    m_slide = turn.start([self] {
        if (!self)
            return;
        self->m_slide = 0;
        std::function<void()> finished = std::move(self->m_turnDone);
        self->m_turnDone = nullptr;
        if (finished)
            finished();
    });
}

void CurlPageViewController::setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction,
                                                bool animated, Completion completion)
{
    ViewController *page = controllers.value(0);
    if (!page)
        return;
    ViewController *backSide = m_doubleSided ? controllers.value(1) : nullptr;
    settleDrag();
    if (page == m_current) {
        retire(backSide);
        keepCurrent(completion);
        return;
    }

    QPointer<ViewController> old(m_current);
    auto finish = switchTo(page, animated, std::move(completion));
    if (!animated || !old) {
        retire(backSide);
        finish();
        return;
    }
    const QImage back = backSide ? pictureOf(backSide) : QImage();
    retire(backSide);
    if (direction == NavigationDirection::Forward) {
        beginCurl(pictureOf(old), pictureOf(page), back, true);
        animateTo(1, std::move(finish));
    } else {
        beginCurl(pictureOf(page), pictureOf(old), back, false);
        animateTo(0, std::move(finish));
    }
}

void CurlPageViewController::viewDidLayoutSubviews()
{
    PageViewController::viewDidLayoutSubviews();
    if (m_curl)
        m_curl->setFrame(view()->bounds());
}

void CurlPageViewController::dragTo(qreal dx)
{
    const int side = dx < 0 ? -1 : dx > 0 ? 1 : 0;
    if (side != 0 && side != m_pendingSide) {
        dropPending();
        ViewController *page = nullptr;
        ViewController *backSide = nullptr;
        if (m_dataSource) {
            auto ask = [this, side](ViewController *from) {
                return side < 0 ? m_dataSource->viewControllerAfter(this, from)
                                : m_dataSource->viewControllerBefore(this, from);
            };
            page = ask(m_current);
            if (m_doubleSided && page) {
                backSide = page;
                page = ask(backSide);
            }
        }
        if (page) {
            pend(page, side, backSide ? QList<ViewController *>{page, backSide} : QList<ViewController *>{page});
            const QImage back = backSide ? pictureOf(backSide) : QImage();
            if (side < 0)
                beginCurl(pictureOf(m_current), pictureOf(page), back, true);
            else
                beginCurl(pictureOf(page), pictureOf(m_current), back, false);
        }
        // A back side without a page after it is of no use.
        if (backSide)
            retire(backSide);
    }
    if (!m_pending)
        return;
    const qreal width = qMax<qreal>(1, view()->bounds().width());
    setProgress(m_pendingSide < 0 ? -dx / width : 1 - dx / width);
}

void CurlPageViewController::endDrag(qreal dx)
{
    if (!m_pending) {
        m_pendingSide = 0;
        return;
    }
    const qreal width = view()->bounds().width();
    const bool turn = qAbs(dx) > width / 2;
    const bool forward = m_pendingSide < 0;
    const qreal target = forward == turn ? 1 : 0;
    QPointer<CurlPageViewController> self(this);
    QPointer<ViewController> old(m_current), next(m_pending);
    animateTo(target, [self, old, next, turn] {
        if (!self)
            return;
        if (turn)
            self->completeTurn(old, next);
        else
            self->springBack(true);
    });
}

} // namespace platform
