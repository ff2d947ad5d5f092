#pragma once
// The square button of a reader's bottom bar: a pictogram in the upper part (an image,
// type 1, or a glyph of the icon font drawn as text, type 2) and a short title in the
// lower half, in a normal or a selected look. A push button (the default) never stays
// selected; a toggle (needSelectStatus) keeps the state given to setSelected and tells
// isSelectedChanged on every assignment, also an unchanged one. The owner listens to
// the inner button, which covers the whole view.
//
// Title rule: the title shows the normal title while the view IS selected and the
// selected title while it is not, whereas the pictogram and colours follow the state
// (a toggle "切换竖屏"/"切换横屏" reads "切换横屏" while not selected).

#include "platform/View.h"

#include <QColor>
#include <QImage>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class ReaderBottomActionView : public platform::View {
    Q_OBJECT
public:
    enum Type : qint64 { NotConfigured = 0, Image = 1, IconText = 2 };

    explicit ReaderBottomActionView(QWidget *parent = nullptr);
    explicit ReaderBottomActionView(const QRectF &frame, QWidget *parent = nullptr);

    void setNormalImage(const QImage &normalImage, const QImage &selectedImage, const QColor &normalColor,
                        const QString &normalTitle, const QColor &selectedColor, const QString &selectedTitle);
    void setNormalIconText(const QString &normalIconText, const QColor &normalColor, const QString &selectedIconText,
                           const QColor &selectedColor, const QString &normalTitle, const QString &selectedTitle);
    void setControllerStatus();
    void setSelected(bool selected);
    bool getIsSelected() const { return m_isSelected; }

    bool needSelectStatus() const { return m_needSelectStatus; }
    void setNeedSelectStatus(bool need) { m_needSelectStatus = need; }
    Type type() const { return m_type; }
    platform::Button *button() const { return m_button; }
    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::ImageView *iconImageView() const { return m_iconImageView; }
    platform::Label *titleLabel() const { return m_titleLabel; }

Q_SIGNALS:
    void isSelectedChanged(bool selected);

protected:
    void layoutSubviews() override;

private:
    void myInit();
    // The kind, the colours and titles of both states, then the look of the current one.
    void setLook(Type type, const QColor &normalColor, const QString &normalTitle, const QColor &selectedColor,
                 const QString &selectedTitle);

    bool m_needSelectStatus = false;
    bool m_isSelected = false;
    Type m_type = NotConfigured;
    platform::Button *m_button = nullptr;
    platform::Label *m_iconLabel = nullptr;
    platform::ImageView *m_iconImageView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    QImage m_normalImage;
    QImage m_selectedImage;
    QString m_normalIconText;
    QString m_selectedIconText;
    QColor m_normalTextColor = Qt::white;
    QColor m_selectedTextColor = Qt::white;
    QString m_normalTitleText;
    QString m_selectedTitleText;
};
