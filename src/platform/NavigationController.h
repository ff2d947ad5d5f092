#pragma once
// A stack of screens, the top one shown. Pushing slides the new screen in from the
// right over the old; popping slides the top one out to the right. While the stack is
// on screen, each change tells the two screens in the platform's order: the old one
// will disappear, the new one will appear, then the old did disappear and the new did
// appear. A popped screen is deleted once it has gone.
//
// The bar along the top is hidden unless asked for: the system's screens draw their own.
// With the interactive pop gesture on, a drag from the left edge across a third of the
// width pops the top screen.

#include "platform/View.h"
#include "platform/ViewController.h"

#include <QImage>

#include <optional>

namespace platform {

class NavigationBar : public View {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget *parent = nullptr);

    static constexpr qreal height = 64; // with the status bar area

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color)
    {
        m_tint = color;
        update();
    }
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color)
    {
        m_barTint = color;
        update();
    }
    QFont titleFont() const { return m_titleFont; }
    QColor titleColor() const { return m_titleColor; }
    void setTitleTextAttributes(const QFont &font, const QColor &color);
    QImage backgroundImage() const { return m_background; }
    void setBackgroundImage(const QImage &image)
    {
        m_background = image;
        update();
    }
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent)
    {
        m_translucent = translucent;
        update();
    }
    // The hairline under the bar; none draws the platform's grey line, an empty image none.
    std::optional<QImage> shadowImage() const { return m_shadowImage; }
    void setShadowImage(const std::optional<QImage> &image)
    {
        m_shadowImage = image;
        update();
    }

    QString title() const { return m_title; }
    void setTitle(const QString &title)
    {
        m_title = title;
        update();
    }

protected:
    void drawContent(QPainter &painter) override;

private:
    QColor m_tint{0, 122, 255};
    QColor m_barTint{247, 247, 247};
    QFont m_titleFont;
    QColor m_titleColor = Qt::black;
    QImage m_background;
    bool m_translucent = true;
    std::optional<QImage> m_shadowImage;
    QString m_title;
};

class NavigationController;

// Told before each screen the stack shows; the stack does not own it.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController *navigationController, ViewController *controller,
                                        bool animated) = 0;
};

class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;

    void pushViewController(ViewController *controller, bool animated);
    // Pops the top screen unless it is the only one; returns it (deleted once gone).
    ViewController *popViewController(bool animated);
    // Pops every screen above `target`, which stays on top; answers the popped ones,
    // bottom first (each deleted once gone). Nothing when `target` is not in the stack.
    QList<ViewController *> popToViewController(ViewController *target, bool animated);

    NavigationControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(NavigationControllerDelegate *delegate) { m_delegate = delegate; }

    bool isInteractivePopGestureEnabled() const { return m_popGesture; }
    void setInteractivePopGestureEnabled(bool enabled);

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden);

    // True while a push or pop is moving.
    bool isTransitioning() const;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ViewController;
    void titleChanged(ViewController *controller);
    QRectF contentFrame() const;
    void transition(ViewController *from, ViewController *to, bool animated, bool push, Block after);
    void finishTransition();

    QList<QPointer<ViewController>> m_stack;
    QPointer<NavigationBar> m_bar;
    NavigationControllerDelegate *m_delegate = nullptr;
    bool m_barHidden = true;
    bool m_popGesture = false;
    quint64 m_transition = 0;
    std::optional<QPointF> m_dragStart;
};

} // namespace platform
