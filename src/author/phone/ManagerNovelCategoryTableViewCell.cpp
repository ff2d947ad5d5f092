#include "author/phone/ManagerNovelCategoryTableViewCell.h"

#include "author/phone/AuthorLook.h"
#include "author/records/AuthorChapter.h"
#include "author/records/AuthorVolume.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {

platform::Label *accessIcon(QWidget *parent)
{
    auto *label = new platform::Label(parent);
    label->setFont(AuthorLook::iconFont(14));
    label->setTextColor(Palette::rowArrow);
    label->setTextAlignment(Qt::AlignCenter);
    label->setText(QString(QChar(AuthorLook::kAccessGlyph)));
    return label;
}

platform::View *line(QWidget *parent)
{
    auto *view = new platform::View(parent);
    view->setBackgroundColor(Palette::tableSeparator);
    return view;
}

void placeRow(const QSizeF &size, platform::Label *title, platform::Label *icon, platform::View *lineView)
{
    title->setFrame(QRectF(15, 0, size.width() - 50, size.height()));
    icon->setFrame(QRectF(size.width() - 30, 0, 20, size.height()));
    lineView->setFrame(QRectF(15, size.height() - hairline(), size.width() - 15, hairline()));
}

} // namespace

ManagerNovelCategoryTableViewCell::ManagerNovelCategoryTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(Qt::white);
    m_titleLabel = new platform::Label(contentView());
    m_titleLabel->setFont(AuthorLook::font(14));
    m_titleLabel->setTextColor(Palette::grey(68));
    m_accessIconLabel = accessIcon(contentView());
    m_lineView = line(contentView());
    setSeparatorColor(Qt::transparent);
}

void ManagerNovelCategoryTableViewCell::setAuthorChapter(const std::shared_ptr<AuthorChapter> &chapter)
{
    m_authorChapter = chapter;
    m_titleLabel->setText(chapter ? localText(chapter->title) : QString());
    m_accessIconLabel->setText(QString(QChar(AuthorLook::kAccessGlyph)));
}

void ManagerNovelCategoryTableViewCell::layoutSubviews()
{
    placeRow(contentView()->frame().size(), m_titleLabel, m_accessIconLabel, m_lineView);
}

ManagerNovelCategoryTableViewHeader::ManagerNovelCategoryTableViewHeader(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewHeaderFooterView(reuseIdentifier, parent)
{
    contentView()->setBackgroundColor(Qt::white);
    m_titleLabel = new platform::Label(contentView());
    m_titleLabel->setFont(AuthorLook::font(15));
    m_titleLabel->setTextColor(Palette::grey(34));
    m_accessIconLabel = accessIcon(contentView());
    m_lineView = line(contentView());
    addGestureRecognizer(new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tap(); }));
}

void ManagerNovelCategoryTableViewHeader::setAuthorVolume(const std::shared_ptr<AuthorVolume> &volume)
{
    m_authorVolume = volume;
    m_titleLabel->setText(volume ? localText(volume->title) : QString());
}

void ManagerNovelCategoryTableViewHeader::tap()
{
    if (m_tapAction)
        m_tapAction(m_authorVolume);
}

void ManagerNovelCategoryTableViewHeader::prepareForReuse()
{
    m_titleLabel->setText(QString());
    m_authorVolume.reset();
    m_tapAction = nullptr;
    m_accessIconLabel->setText(QString(QChar(AuthorLook::kAccessGlyph)));
    m_accessIconLabel->show();
}

void ManagerNovelCategoryTableViewHeader::layoutSubviews()
{
    contentView()->setFrame(bounds());
    placeRow(frame().size(), m_titleLabel, m_accessIconLabel, m_lineView);
}

ManagerNovelCategoryTableViewFooter::ManagerNovelCategoryTableViewFooter(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewHeaderFooterView(reuseIdentifier, parent)
{
    contentView()->setBackgroundColor(Qt::white);
    m_createButton = new platform::Button(contentView());
    m_createButton->setTitle(localText(QStringLiteral("添加章节")));
    m_createButton->setTitleFont(AuthorLook::font(14));
    m_createButton->setTitleColor(Palette::authorBlue);
    connect(m_createButton, &platform::Button::touchUpInside, this, [this] { tapCreateButton(); });
    m_lineView = line(contentView());
}

void ManagerNovelCategoryTableViewFooter::tapCreateButton()
{
    if (m_tapAction)
        m_tapAction(m_authorVolume);
}

void ManagerNovelCategoryTableViewFooter::prepareForReuse()
{
    m_authorVolume.reset();
    m_tapAction = nullptr;
    m_lineView->show();
}

void ManagerNovelCategoryTableViewFooter::layoutSubviews()
{
    contentView()->setFrame(bounds());
    const QSizeF size = frame().size();
    m_createButton->setFrame(QRectF(15, 0, 100, size.height()));
    m_lineView->setFrame(QRectF(0, size.height() - hairline(), size.width(), hairline()));
}
