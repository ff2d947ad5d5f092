/*
 * Shows three stored settings as switches and writes each flip back to the service that holds it.
 * The constructor reads the settings and builds the switches with this board as their delegate; a
 * tap then comes back through readerLabelIconViewSelect(), which tells the switches apart by
 * pointer. The services are held by reference and must outlive the board, while the reader's model
 * is shared and may be absent.
 */
#include "reader/menus/OtherReadModelMenuView.h"

#include "account/settings/SettingService.h"
#include "foundation/values/Hairline.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/ReaderViewModel.h"
#include "shell/LocaleService.h"

OtherReadModelMenuView::OtherReadModelMenuView(Configurationer &configurationer, ReaderStyleService &styles,
                                               SettingService &settings, const QRectF &frame, QWidget *parent)
    : platform::View(frame, parent), m_configurationer(configurationer), m_styles(styles), m_settings(settings)
{
    setBackgroundColor(Qt::transparent);
    m_volumePageModelView = makeSwitch(QStringLiteral("音量键翻页"), m_configurationer.pageByVolumeKeyModel().value() == 1);
    m_leftModelView = makeSwitch(QStringLiteral("左手模式"),
                                 m_styles.integerForReaderStyle(ReaderStyleService::LeftHandMode) == 1);
    // Any positive stored value counts as on here, while the other two switches require exactly 1.
    m_traditionalModelView = makeSwitch(QStringLiteral("繁体模式"), m_settings.integerForKey(kTraditionalKey) > 0);
    m_splitLine0 = new platform::View(this);
    m_splitLine1 = new platform::View(this);
    for (platform::View *line : {m_splitLine0, m_splitLine1})
        line->setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.2));
    // The layout uses all three switches and both lines, so it can run only once they all exist.
    layoutSubviews();
}

ReaderLabelIconView *OtherReadModelMenuView::makeSwitch(const QString &title, bool on)
{
    auto *view = new ReaderLabelIconView(this);
    view->titleLabelNormalText = localText(title);
    view->titleLabelSelectedText = view->titleLabelNormalText;
    // This call also pushes the texts set above into the label, which has shown the default texts
    // since construction, so it must come after them.
    view->setSelectStatus(on);
    view->setDelegate(this);
    return view;
}

void OtherReadModelMenuView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal pixel = hairline();
    qreal x = 0;
    // Each call starts where the previous one ended, so the order of the calls is the order on
    // screen. In a box 300 wide the switches take 102, 99 and 99, with a hairline after the first
    // and second.
    const auto place = [&](platform::View *view, qreal width) {
        view->setFrame(QRectF(x, 0, width, box.height()));
        x += width;
    };
    place(m_volumePageModelView, box.width() * 0.34);
    place(m_splitLine0, pixel);
    place(m_leftModelView, box.width() * 0.33);
    place(m_splitLine1, pixel);
    place(m_traditionalModelView, box.width() * 0.33);
}

void OtherReadModelMenuView::readerLabelIconViewSelect(ReaderLabelIconView *view, bool selected)
{
    const qint64 value = selected ? 1 : 0;
    if (view == m_volumePageModelView) {
        m_configurationer.changePageByVolumeKeyMode(value);
    } else if (view == m_leftModelView) {
        m_styles.saveReaderStyle(ReaderStyleService::LeftHandMode, value);
    } else if (view == m_traditionalModelView) {
        // The value is stored before the notification, so that observers reading the setting find
        // the new one.
        m_settings.saveInteger(value, kTraditionalKey);
        // Delivered at once: the converter and the settings follow before the page is laid out.
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
        // Without a model set by resetReaderViewModel() there is no page to reload, but the
        // setting is still saved and announced.
        if (m_readerViewModel)
            m_readerViewModel->reloadPage();
    }
}
