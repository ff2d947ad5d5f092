#include "BookShelf/screens/BookTypeViewCell.h"

#include "BookShelf/screens/ShelfLook.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

const QColor kLightText(170, 170, 170);

} // namespace

BookTypeViewCell::BookTypeViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    platform::View *content = contentView();
    m_contanerView1 = new platform::View(content);
    m_typeNameLabel = new platform::Label(m_contanerView1);
    m_deleteBtn = new platform::Button(m_contanerView1);
    m_deleteBtn->setTitle(localText("删除"));
    m_deleteBtn->setTitleFont(ShelfLook::font(14));
    m_deleteBtn->setTitleColor(Palette::deleteRed);
    m_contanerView2 = new platform::View(content);
    m_typeNameTextField = new platform::TextField(QRectF(), m_contanerView2);
    m_typeNameTextField->setPlaceholder(localText("输入类别名称..."));
    m_typeNameTextField->setTextColor(Palette::textGrey);
    m_cancleBtn = new platform::Button(m_contanerView2);
    m_cancleBtn->setTitle(localText("取消"));
    m_cancleBtn->setTitleFont(ShelfLook::font(14));
    m_cancleBtn->setTitleColor(Palette::textGrey);
    m_nomarlTypeNameLabel = new platform::Label(content);
    m_typeNameLabel->setUserInteractionEnabled(false);

    QPointer<BookTypeViewCell> self(this);
    connect(m_deleteBtn, &platform::Button::touchUpInside, this, [self] {
        if (self)
            self->tapDelete();
    });
    connect(m_cancleBtn, &platform::Button::touchUpInside, this, [self] {
        if (self)
            self->tapCancle();
    });
    // Return only gives up the keyboard; it never saves.
    connect(m_typeNameTextField, &platform::TextField::returnPressed, this, [self] {
        if (self)
            self->m_typeNameTextField->resignFirstResponder();
    });
    for (platform::View *face : {m_contanerView1, static_cast<platform::View *>(m_nomarlTypeNameLabel)})
        face->addGestureRecognizer(new platform::TapGestureRecognizer(
            [self](platform::TapGestureRecognizer *) {
                if (self)
                    self->tapTypeLabel();
            },
            this));
    prepareForReuse();
}

void BookTypeViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_contanerView1->setFrame(QRectF(0, 0, w, h));
    m_contanerView2->setFrame(QRectF(0, 0, w, h));
    m_typeNameLabel->setFrame(QRectF(15, 0, qMax(0.0, w - 90), h));
    m_deleteBtn->setFrame(QRectF(w - 70, 8, 60, h - 16));
    // The typed name starts where the shown name did.
    m_typeNameTextField->setFrame(QRectF(15, 8, qMax(0.0, w - 90), h - 16));
    m_cancleBtn->setFrame(QRectF(w - 70, 8, 60, h - 16));
    m_nomarlTypeNameLabel->setFrame(QRectF(15, 0, qMax(0.0, w - 30), h));
}

bool BookTypeViewCell::isTyping() const
{
    return !m_contanerView2->isHidden();
}

void BookTypeViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_pocket.reset();
    m_contanerView1->show();
    m_contanerView2->hide();
    m_deleteBtn->hide();
    m_nomarlTypeNameLabel->show();
    m_typeNameTextField->setText(QString());
    m_typeNameLabel->setText(QString());
    m_nomarlTypeNameLabel->setText(QString());
    m_nomarlTypeNameLabel->setTextColor(kLightText);
    m_typeNameLabel->setTextColor(Qt::white);
    m_typeMode = 0;
    for (platform::Label *label : {m_nomarlTypeNameLabel, m_typeNameLabel})
        label->setFont(ShelfLook::font(16));
    m_typeNameTextField->setFont(ShelfLook::font(16));
}

void BookTypeViewCell::report(int action)
{
    if (m_block)
        m_block(this, action, m_pocket);
}

void BookTypeViewCell::tapTypeLabel()
{
    if (m_typeMode != 1 || !m_contanerView2->isHidden())
        return;
    if (m_pocket) {
        if (m_pocket->pocketId < 2)
            return;
        m_nomarlTypeNameLabel->hide();
        m_contanerView1->hide();
        m_contanerView2->show();
        m_typeNameTextField->setText(m_pocket->name);
        report(StartRename);
        return;
    }
    m_nomarlTypeNameLabel->hide();
    m_contanerView1->hide();
    m_contanerView2->show();
    m_typeNameTextField->setText(QString());
    report(StartCreate);
}

void BookTypeViewCell::tapDelete()
{
    report(AskDelete);
}

void BookTypeViewCell::tapCancle()
{
    report(CancelTyping);
    m_typeNameTextField->resignFirstResponder();
}

void BookTypeViewCell::exitInputView()
{
    if (m_typeMode != 1)
        return;
    if (m_pocket) {
        m_nomarlTypeNameLabel->hide();
    } else {
        m_nomarlTypeNameLabel->show();
        m_typeNameLabel->setText(QString());
    }
    m_contanerView1->show();
    m_contanerView2->hide();
    m_typeNameTextField->setText(QString());
}
