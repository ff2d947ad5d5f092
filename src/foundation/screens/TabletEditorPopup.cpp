#include "foundation/screens/TabletEditorPopup.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/TextView.h"
#include "platform/View.h"

#include <QPalette>
#include <QPlainTextEdit>

TabletEditorPopup::TabletEditorPopup(QObject *parent, const QString &sureTitle)
    : TabletPopupCard(parent), m_sureTitle(sureTitle)
{
}

TabletEditorPopup::~TabletEditorPopup() = default;

void TabletEditorPopup::viewDidLoad()
{
    TabletPopupCard::viewDidLoad();
    m_sureBtn = addButton(LocalStringHook::localString(m_sureTitle), SureTag, Palette::buttonOrange);
    m_cancelBtn = addButton(LocalStringHook::localString(QStringLiteral("取消")), CancelTag, Palette::popupButtonIdle);
    handKeyboardOn();
}

void TabletEditorPopup::viewDidLayoutSubviews()
{
    TabletPopupCard::viewDidLayoutSubviews();
    if (m_sureBtn)
        layoutPopup();
}

void TabletEditorPopup::layoutButtons(qreal top)
{
    layoutButtonPair(m_sureBtn, m_cancelBtn, top, kButtonHeight, kMargin, kMargin);
}

platform::TextView *TabletEditorPopup::addTextArea(int pointSize)
{
    auto *text = new platform::TextView(QRectF(), view());
    text->setFont(AppFont::hyQiHei(pointSize));
    styleInput(text);
    QPalette palette = text->editor()->palette();
    palette.setColor(QPalette::PlaceholderText, kPlaceholderColor);
    palette.setColor(QPalette::Text, Palette::textDark);
    text->editor()->setPalette(palette);
    return text;
}

void TabletEditorPopup::layoutTitleTextAndButtons(platform::View *title, platform::View *text, qreal textTop)
{
    const qreal w = view()->width();
    title->setFrame(QRectF(kMargin, 16, w - 2 * kMargin, 30));
    const qreal buttonsTop = view()->height() - kButtonHeight - 18;
    text->setFrame(QRectF(kMargin, textTop, w - 2 * kMargin, buttonsTop - textTop - 16));
    layoutButtons(buttonsTop);
}
