#pragma once
// An on/off switch drawn as an icon glyph and a title, with a clear button over the
// whole view. A tap flips the state and tells the delegate; setSelectStatus sets it
// without telling anyone. Text, colour and size properties show at the next state change.

#include "foundation/values/Palette.h"
#include "platform/View.h"

#include <QColor>
#include <QPointer>

namespace platform {
class Button;
class Label;
} // namespace platform
class ReaderLabelIconView;

class ReaderLabelIconViewDelegate {
public:
    virtual ~ReaderLabelIconViewDelegate() = default;
    virtual void readerLabelIconViewSelect(ReaderLabelIconView *view, bool selected) = 0;
};

class ReaderLabelIconView : public platform::View {
    Q_OBJECT
public:
    // The icon font has no glyph of the original code; the check circle serves.
    static inline const QString kCheckGlyph = QString(QChar(0xE936));
    static constexpr qreal kIconWidth = 30;

    explicit ReaderLabelIconView(QWidget *parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    void setSelectStatus(bool selected);
    void buttonPress(platform::Button *button);
    void setControlStatus();

    quint64 iconLabelFontSize = 15;
    quint64 titleLabelFontSize = 13;
    QString iconLabelNormalText = kCheckGlyph;
    QString iconLabelSelectedText = kCheckGlyph;
    QColor iconLabelNormalColor = Palette::textGrey;
    QColor iconLabelSelectedColor = Palette::markOrange;
    QString titleLabelNormalText = QStringLiteral("未选");
    QString titleLabelSelectedText = QStringLiteral("已选");
    QColor titleLabelNormalColor = Qt::white;
    QColor titleLabelSelectedColor = Qt::white;

    ReaderLabelIconViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ReaderLabelIconViewDelegate *delegate) { m_delegate = delegate; }
    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *selectButton() const { return m_selectButton; }

protected:
    void layoutSubviews() override;

private:
    bool m_isSelected = false;
    ReaderLabelIconViewDelegate *m_delegate = nullptr;
    platform::Label *m_iconLabel = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_selectButton = nullptr;
};
