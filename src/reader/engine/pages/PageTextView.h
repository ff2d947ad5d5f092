#pragma once
// The text area of a page: the page's attributed text drawn exactly as the page source
// laid it out (QtTextLayoutEngine), pictures included. A tap that lands on a picture is
// reported with the picture's attachment and its character index; a tap anywhere else
// (between lines, beside a short line) reports nothing.

#include "platform/View.h"
#include "reader/engine/pages/TextLayoutEngine.h"

#include <functional>
#include <memory>
#include <optional>

class ImageTextAttachment;

class PageTextView : public platform::View {
    Q_OBJECT
public:
    using AttachmentTap = std::function<void(const std::shared_ptr<ImageTextAttachment> &attachment, int index)>;

    explicit PageTextView(QWidget *parent = nullptr);

    const platform::AttributedString &attributedText() const { return m_text; }
    void setAttributedText(const platform::AttributedString &text);
    // Puts `replacement` (one attachment character) in place of the character at `index`.
    void replaceCharacter(int index, const platform::AttributedString &replacement);

    void setAttachmentTapHandler(AttachmentTap handler) { m_onTap = std::move(handler); }
    // The picture drawn under `point` (view coordinates), with its character index.
    std::shared_ptr<ImageTextAttachment> attachmentAt(QPointF point, int *index = nullptr) const;
    // Where the picture at `index` was last drawn; empty when it was not.
    QRectF rectOfAttachment(int index) const;

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Laid out at the first paint or tap after the text or the size changed.
    const QtTextLayoutEngine::LaidOutText &laidOut() const;
    void forgetLayout();

    platform::AttributedString m_text;
    QtTextLayoutEngine m_engine;
    mutable std::optional<QtTextLayoutEngine::LaidOutText> m_laidOut;
    mutable QSizeF m_laidOutSize;
    AttachmentTap m_onTap;
    std::shared_ptr<ImageTextAttachment> m_pressed;
    int m_pressedIndex = -1;
};
