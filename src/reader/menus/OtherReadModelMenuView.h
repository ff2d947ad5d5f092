#pragma once
// The other-modes board: three switches side by side, "音量键翻页" (volume keys turn
// pages), "左手模式" (the page's previous and next tap zones swap) and "繁体模式"
// (traditional Chinese for the interface and the chapter texts). Each starts from the
// stored setting and stores every change at once; the language switch also tells the
// application ("changeLanguage") and has the open page laid out again.

#include "platform/View.h"
#include "reader/menus/ReaderLabelIconView.h"

#include <memory>

class Configurationer;
class ReaderStyleService;
class ReaderViewModel;
class SettingService;

class OtherReadModelMenuView : public platform::View, public ReaderLabelIconViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTraditionalKey = QStringLiteral("is.tc");

    OtherReadModelMenuView(Configurationer &configurationer, ReaderStyleService &styles, SettingService &settings,
                           const QRectF &frame = {}, QWidget *parent = nullptr);

    void resetReaderViewModel(std::shared_ptr<ReaderViewModel> model) { m_readerViewModel = std::move(model); }
    ReaderLabelIconView *volumePageModelView() const { return m_volumePageModelView; }
    ReaderLabelIconView *leftModelView() const { return m_leftModelView; }
    ReaderLabelIconView *traditionalModelView() const { return m_traditionalModelView; }

    void readerLabelIconViewSelect(ReaderLabelIconView *view, bool selected) override;

protected:
    void layoutSubviews() override;

private:
    ReaderLabelIconView *makeSwitch(const QString &title, bool on);

    Configurationer &m_configurationer;
    ReaderStyleService &m_styles;
    SettingService &m_settings;
    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    ReaderLabelIconView *m_volumePageModelView = nullptr;
    ReaderLabelIconView *m_leftModelView = nullptr;
    ReaderLabelIconView *m_traditionalModelView = nullptr;
    platform::View *m_splitLine0 = nullptr;
    platform::View *m_splitLine1 = nullptr;
};
