#include "shell/views/AccountScreenKit.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/bars/PatternTopBar.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>

namespace AccountScreenKit {

QString statusMessage(const HttpClientResponse &response)
{
    const QVariant msg = ApiEnvelope::status(response).value(QStringLiteral("msg"));
    return msg.typeId() == QMetaType::QString ? msg.toString() : QString();
}

TopBar makeTopBar(platform::View *parent, qreal width, const QString &title, std::function<void()> onBack,
                  const QString &pattern)
{
    PatternTopBar::Shape shape;
    shape.pattern = pattern;
    shape.backFrame = QRectF(0, 22.5, 44, 38);
    shape.titleFont = AppFont::hyQiHei(17);
    shape.titleSideInset = 60;
    shape.titleTop = 30;
    shape.titleHeight = 26;
    const TopBar top = PatternTopBar::make(parent, width, shape, localText(title));
    QObject::connect(top.backButton, &platform::Button::touchUpInside, top.bar, [onBack] {
        if (onBack)
            onBack();
    });
    return top;
}

platform::Button *makeNavBarButton(platform::View *bar, const QString &title)
{
    auto *button = new platform::Button(QRectF(8, 24, 60, 36), bar);
    button->setTitle(localText(title));
    button->setTitleFont(AppFont::hyQiHei(17));
    button->setTitleColor(kNavBarTitleColor);
    button->show();
    return button;
}

platform::Label *makeLabel(platform::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                           const QColor &color)
{
    auto *label = new platform::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setText(text);
    return label;
}

platform::TextField *makeField(platform::View *parent, const QRectF &frame, const QString &placeholder, bool secure)
{
    auto *field = new platform::TextField(frame, parent);
    field->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    field->setBackgroundColor(Qt::white);
    field->layer()->setBorderWidth(0.5);
    field->layer()->setBorderColor(QColor(210, 210, 210));
    field->layer()->setCornerRadius(4);
    field->setFont(AppFont::hyQiHei(15));
    field->setPlaceholder(placeholder);
    field->setSecureTextEntry(secure);
    return field;
}

platform::Button *makeButton(platform::View *parent, const QRectF &frame, const QString &title, const QColor &color)
{
    auto *button = new platform::Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(AppFont::hyQiHei(17));
    button->setBackgroundColor(color);
    button->setProperty("enabledColor", color);
    button->layer()->setCornerRadius(std::min(6.0, frame.height() / 2));
    button->layer()->setMasksToBounds(true);
    return button;
}

void setButtonEnabled(platform::Button *button, bool enabled)
{
    button->setEnabled(enabled);
    const QColor color = button->property("enabledColor").value<QColor>();
    button->setBackgroundColor(enabled ? color : QColor(200, 200, 200));
}

platform::Label *makeIconLabel(platform::View *parent, const QRectF &frame, char32_t glyph, qreal size, const QColor &color,
                               const QString &fallback)
{
    const QFont iconFont = IcomoonIcon::iconFontWithSize(size);
    if (QFontMetricsF(iconFont).inFontUcs4(glyph))
        return makeLabel(parent, frame, QString::fromUcs4(&glyph, 1), iconFont, color);
    return makeLabel(parent, frame, fallback, AppFont::hyQiHei(size), color);
}

QColor vipBadgeColor(qint64 level)
{
    if (level <= 2)
        return {0, 204, 51};
    if (level <= 5)
        return {255, 102, 0};
    if (level <= 7)
        return {51, 153, 255};
    if (level <= 9)
        return {117, 166, 191};
    if (level <= 11)
        return {253, 147, 2};
    return {213, 7, 7};
}

void loadAvatar(platform::ImageView *view, const QString &address, const QString &placeholder)
{
    // Without a placeholder the view is emptied: a row never shows the avatar it had before.
    view->setImage(platform::imageNamed(placeholder));
    CoverImageLoader::load(view, NSStringExtension::isEmpty(address) ? QString() : address,
                           CoverImageLoader::Options::uncached());
}

} // namespace AccountScreenKit
