#include "platform/Keyboard.h"

#include "platform/NotificationCenter.h"
#include "platform/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace platform::Keyboard {

namespace {

bool shown = false;

bool takesText(const QWidget *widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    if (auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->isReadOnly();
    return false;
}

} // namespace

QRectF frame()
{
    const QRectF screen = Screen::mainBounds();
    const bool landscape = screen.width() > screen.height();
    const qreal height = landscape ? 352 : 216;
    return QRectF(0, screen.height() - height, screen.width(), height);
}

namespace {

void post(const QString &name)
{
    NotificationCenter::defaultCenter().post(name, nullptr, {{frameKey, frame()}, {durationKey, slideSeconds}});
}

} // namespace

void watchFocus()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    // Every text input that takes the focus is told again, the keyboard being up already
    // or not, as the platform tells each new first responder: a form opened over a field
    // that kept the keyboard up still rises.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (takesText(now))
            postWillShow();
        else if (shown)
            postWillHide();
    });
}

bool isShown()
{
    return shown;
}

void postWillShow()
{
    shown = true;
    post(willShowNotification);
    post(didShowNotification);
}

void postWillHide()
{
    shown = false;
    post(willHideNotification);
    post(didHideNotification);
}

} // namespace platform::Keyboard
