#pragma once
// One bubble of the phone conversation: the text in a rounded box (grey, dark text on
// the left for the other party; orange, white text on the right for the user) with a
// small triangle under it. Its height is the box's plus 7.5 points.

#include "platform/View.h"

class QFont;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class MsgView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kDefaultWidth = 250;
    static constexpr qreal kTriangle = 7.5;

    static MsgView *initWithLeftMsg(const QString &msg);
    static MsgView *initWithRightMsg(const QString &msg);
    static MsgView *initWithLeftMsg(const QString &msg, const QFont &font, qreal width);
    static MsgView *initWithRightMsg(const QString &msg, const QFont &font, qreal width);

    void drawWithMsg(const QString &msg, const QFont &font, qreal width, bool isLeft);
    void moveToPosition(const QPointF &origin);

    bool isLeft() const { return m_isLeft; }
    platform::Label *textView() const { return m_textView; }

private:
    explicit MsgView(QWidget *parent = nullptr);
    bool m_isLeft = true;
    platform::View *m_box = nullptr;
    platform::Label *m_textView = nullptr;
    platform::ImageView *m_triangle = nullptr;
};
