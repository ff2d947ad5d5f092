#pragma once
// Shows a rendered comment (CommentService::comment) with its pictures, laid out by Qt's
// text document at the view's width, from the top. A text taller than the view shows the
// whole lines that fit, the last one ending in an ellipsis, the way a label does.

#include "platform/AttributedString.h"
#include "platform/View.h"

#include <memory>

class QTextDocument;

class CommentTextView : public platform::View {
    Q_OBJECT
public:
    explicit CommentTextView(QWidget *parent = nullptr);
    ~CommentTextView() override;

    const platform::AttributedString &attributedText() const { return m_text; }
    void setAttributedText(const platform::AttributedString &text);
    // The text's height when laid out at `width`.
    qreal heightForWidth(qreal width) const;
    // The height of its first `maximumLines` lines at `width` (all of them when not above
    // 0): a view this high shows those lines, the last ending in an ellipsis when more follow.
    qreal heightForWidth(qreal width, int maximumLines) const;
    // The text as drawn at the view's size: all of it, or the lines that fit with the ellipsis.
    QString shownText() const;

protected:
    void drawContent(QPainter &painter) override;

private:
    QTextDocument &shownDocument() const;

    platform::AttributedString m_text;
    mutable std::unique_ptr<QTextDocument> m_document;
    mutable QSizeF m_documentSize;
};
