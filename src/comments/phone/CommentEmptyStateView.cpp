#include "comments/phone/CommentEmptyStateView.h"

#include "comments/phone/CommentLook.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

CommentEmptyStateView::CommentEmptyStateView(const QString &title, const QString &description, QWidget *parent)
    : platform::View(parent),
      m_title(CommentLook::label(14, Palette::textDark)),
      m_description(CommentLook::label(10, Palette::grey(144)))
{
    m_title->setText(localText(title));
    m_description->setText(localText(description));
    for (platform::Label *label : {m_title, m_description}) {
        label->setTextAlignment(Qt::AlignCenter);
        addSubview(label);
    }
    setUserInteractionEnabled(false);
}

void CommentEmptyStateView::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal middle = frame().height() / 2;
    m_title->setFrame(QRectF(0, middle - 24, w, 22));
    m_description->setFrame(QRectF(0, middle + 2, w, 16));
}
