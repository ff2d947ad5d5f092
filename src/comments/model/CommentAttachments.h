#pragma once
// The pictures inside a rendered comment: a picture of a fixed size on the baseline, and
// the emoticon kind that also remembers which emoticon it stands for.

#include "platform/AttributedString.h"

#include <QImage>
#include <QSizeF>
#include <QString>

// A picture drawn at `bounds` whatever its own size; a null picture keeps its place blank.
class CommentImageAttachment : public platform::TextAttachment {
public:
    CommentImageAttachment(QImage image, QSizeF bounds) : m_image(std::move(image)), m_bounds(bounds) {}
    QSizeF boundsForLineWidth(qreal) const override { return m_bounds; }
    QImage image() const override { return m_image; }
    QSizeF bounds() const { return m_bounds; }

private:
    QImage m_image;
    QSizeF m_bounds;
};

class VIDiviIconTextAttachment : public CommentImageAttachment {
public:
    VIDiviIconTextAttachment(qint64 iconNumber, QImage image, QSizeF bounds, QString iconBBCode)
        : CommentImageAttachment(std::move(image), bounds), m_iconNumber(iconNumber), m_iconBBCode(std::move(iconBBCode))
    {
    }
    qint64 iconNumber() const { return m_iconNumber; }
    QString iconBBCode() const { return m_iconBBCode; }

private:
    qint64 m_iconNumber = 0;
    QString m_iconBBCode;
};

namespace EmoticonAttachments {

// A text holding one emoticon attachment of number n (20 × 20).
platform::AttributedString stringOfIcon(qint64 number);
// The plain text of `text` with every emoticon attachment replaced by its code.
QString convertVIDiviToBBCode(const platform::AttributedString &text);

} // namespace EmoticonAttachments
