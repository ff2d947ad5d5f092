#pragma once
// Small view classes: a label and an image that act as buttons through a tap, a label
// sized to its text, and two card parts (a work's cover and facts; an action bar).
// Texts use the application font.

#include "platform/Label.h"
#include "platform/View.h"

#include <QVariant>

namespace platform {
class Button;
class ImageView;
class TapGestureRecognizer;
} // namespace platform

using TapAction = std::function<void(platform::TapGestureRecognizer *)>;

class LabelButton : public platform::Label {
    Q_OBJECT
public:
    // Size 15, the text "按钮", white.
    explicit LabelButton(const QRectF &frame, QWidget *parent = nullptr);
    LabelButton(const QRectF &frame, int fontSize, const QString &fontText, QWidget *parent = nullptr);
    LabelButton(const QRectF &frame, int fontSize, const QString &fontText, const QColor &fontColor,
                QWidget *parent = nullptr);

    void setFontSize(int fontSize, const QString &fontText, const QColor &fontColor);

    // A new tap recogniser with the action; an earlier one stays attached.
    void addTarget(TapAction onTapped);
    // Both act only once a recogniser exists, and set the text colour to white
    // (half transparent when disabled) whatever colour was given.
    void disableTap();
    void enableTap();
    void setEnabled(bool enabled);
    void testTap();

    platform::TapGestureRecognizer *tapGesture() const { return m_tap; }
    QVariant info() const { return m_info; }
    void setInfo(const QVariant &info) { m_info = info; }

private:
    QPointer<platform::TapGestureRecognizer> m_tap;
    QVariant m_info;
};

class ImageButton : public platform::View {
    Q_OBJECT
public:
    // Positions: 1 left, 2 centre, 3 right (each centred vertically); others the origin.
    ImageButton(const QRectF &frame, const QString &imageName, int imagePosition, QWidget *parent = nullptr);
    ImageButton(const QRectF &frame, const QImage &image, int imagePosition, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    platform::ImageView *imageView() const { return m_imageView; }

    void addTarget(TapAction onTapped);
    void disableTap();
    void enableTap();
    void setEnabled(bool enabled);

    platform::TapGestureRecognizer *tapGesture() const { return m_tap; }
    QVariant info() const { return m_info; }
    void setInfo(const QVariant &info) { m_info = info; }

private:
    platform::ImageView *m_imageView;
    QPointer<platform::TapGestureRecognizer> m_tap;
    QVariant m_info;
};

class FlexWidthLabel : public platform::Label {
    Q_OBJECT
public:
    explicit FlexWidthLabel(const QRectF &frame, QWidget *parent = nullptr);
    // Centred text at the origin, sized by getTextSize.
    FlexWidthLabel(const QString &text, int fontSize, const QColor &fontColor, QWidget *parent = nullptr);

    // The text's size in the font's family at `fontSize`, at most 320 points wide.
    static QSizeF getTextSize(const QString &text, const QFont &font, qreal fontSize);
    void moveToPosition(const QPointF &point);
};

// A work card part: cover, title, score and tags.
class ObjectPartView : public platform::View {
    Q_OBJECT
public:
    static ObjectPartView *instance(QWidget *parent = nullptr);

    platform::ImageView *coverImageView() const { return m_cover; }
    platform::Label *titleLabel() const { return m_title; }
    platform::Label *scoreLabel() const { return m_score; }
    platform::Label *tagsLabel() const { return m_tags; }

    void setGrayBackgroundColor();

protected:
    explicit ObjectPartView(QWidget *parent);
    void awakeFromNib();
    void layoutSubviews() override;

private:
    platform::ImageView *m_cover;
    platform::Label *m_title;
    platform::Label *m_score;
    platform::Label *m_tags;
};

// An action bar part: forward, comment and favourite, parted by hairlines one device
// pixel thick. Subclasses show the counts and act on the taps.
class ActionPartView : public platform::View {
    Q_OBJECT
public:
    static ActionPartView *instance(QWidget *parent = nullptr);

    platform::View *lineView() const { return m_line; }
    platform::View *vline1View() const { return m_vline1; }
    platform::Button *forwardButton() const { return m_forward; }
    platform::Button *commentButton() const { return m_comment; }
    platform::Button *favButton() const { return m_fav; }

    qreal lineHeightConstraint() const { return m_lineHeight; }
    // Makes the three hairlines one pixel thick on a screen of `scale`.
    void applyScreenScale(qreal scale);

    virtual void fillForward(qint64 count) { Q_UNUSED(count) }
    virtual void fillComment(qint64 count) { Q_UNUSED(count) }
    virtual void fillFav(qint64 count) { Q_UNUSED(count) }
    virtual void tapForward(platform::Button *sender) { Q_UNUSED(sender) }
    virtual void tapComment(platform::Button *sender) { Q_UNUSED(sender) }
    virtual void tapFav(platform::Button *sender) { Q_UNUSED(sender) }

protected:
    explicit ActionPartView(QWidget *parent);
    void awakeFromNib();
    void layoutSubviews() override;

private:
    platform::View *m_line;
    platform::View *m_vline1;
    platform::View *m_vline2;
    platform::Button *m_forward;
    platform::Button *m_comment;
    platform::Button *m_fav;
    qreal m_lineHeight = 1;
    qreal m_vline1Width = 1;
    qreal m_vline2Width = 1;
};
