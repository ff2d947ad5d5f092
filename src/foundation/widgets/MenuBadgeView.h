#pragma once

#include "platform/View.h"

#include <QColor>

// A small count over a button: the text shrinks to 80 % of its size to fit, and is cut
// beyond that.
class MenuBadgeView : public platform::View {
    Q_OBJECT
public:
    explicit MenuBadgeView(QWidget *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    void setBadgeColor(const QColor &color);
    // The point size the text is drawn at in the current width.
    qreal shownFontSize() const;

protected:
    void drawContent(QPainter &painter) override;

private:
    QString m_text = QStringLiteral("0");
    QColor m_badgeColor;
};
