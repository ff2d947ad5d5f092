/*
 * Draws the phone's record rows as a grid of four labels, numbered 0 and 1 on the top line, 2 and
 * 3 below. The base class creates, places and empties them; the subclasses only give them names.
 */
#include "wallet/RecordViewCells.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace {
const QString kPhoneSpentRecordCell = QStringLiteral("spent_record_reuse_id");
} // namespace

PhoneRecordViewCell::PhoneRecordViewCell(const QString &identifier, QWidget *parent)
    : platform::TableViewCell(identifier, parent)
{
    // i < 2 picks the top line's larger, darker text and an odd i the right column, so label 3 is
    // small, grey and right-aligned.
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new platform::Label(contentView());
        m_labels[i]->setFont(AppFont::hyQiHei(i < 2 ? 15 : 13));
        m_labels[i]->setTextColor(i < 2 ? Palette::textDark : QColor(136, 136, 136));
        m_labels[i]->setTextAlignment((i % 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    setSeparatorColor(QColor(220, 220, 220));
}

void PhoneRecordViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    for (platform::Label *label : m_labels)
        label->setText(QString());
}

void PhoneRecordViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = contentView()->frame().width();
    const qreal half = (w - 30) / 2;
    // At a width of 320 the top line splits into 190 and 100, the bottom one into 145 and 145.
    m_labels[0]->setFrame(QRectF(15, 8, w - 30 - 100, 24));
    m_labels[1]->setFrame(QRectF(w - 15 - 100, 8, 100, 24));
    m_labels[2]->setFrame(QRectF(15, 34, half, 20));
    m_labels[3]->setFrame(QRectF(15 + half, 34, half, 20));
}

void PhoneBuyRecordViewCell::prepareForReuse()
{
    PhoneRecordViewCell::prepareForReuse();
    orderStatus = 0;
}

PhoneSpentRecordViewCell *PhoneSpentRecordViewCell::instance()
{
    return new PhoneSpentRecordViewCell(kPhoneSpentRecordCell);
}
