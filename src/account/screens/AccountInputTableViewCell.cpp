#include "account/screens/AccountInputTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;

void AccountLoginInputs::take(const QString &text, int row)
{
    if (text.isEmpty())
        return;
    if (row == 0)
        userName = text;
    else if (row == 1)
        password = text;
}

void AccountLoginInputs::takeFields(platform::TableView *table)
{
    for (int row : {0, 1}) {
        if (auto *cell = dynamic_cast<AccountInputTableViewCell *>(table->cellForRowAtIndexPath({0, row})))
            take(cell->inputTextField()->text(), row);
    }
}

QString AccountLoginInputs::missingMessage() const
{
    if (userName.isEmpty())
        return QStringLiteral("账号不能为空，请输入账号");
    if (password.isEmpty())
        return QStringLiteral("密码不能为空，请输入密码");
    return {};
}

void AccountLoginInputs::clear()
{
    userName.clear();
    password.clear();
}

AccountInputTableViewCell::AccountInputTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    m_titleLabel = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(15), Palette::mineRowText);
    m_inputTextField = makeField(contentView(), QRectF());
    // The row is the field's box: a plain field, its text from its left edge.
    m_inputTextField->setBorderStyle(platform::TextField::BorderStyle::None);
    m_inputTextField->layer()->setBorderWidth(0);
    connect(m_inputTextField, &platform::TextField::editingDidEnd, this, [this] {
        if (m_delegate)
            m_delegate->AccountInputTableViewCellDoneInput(m_inputTextField->text(), m_indexPath);
    });
}

void AccountInputTableViewCell::configData(const QString &title, const QString &placeHolder, const QString &content,
                                           const platform::IndexPath &indexPath)
{
    m_indexPath = indexPath;
    m_titleLabel->setText(localText(title));
    m_inputTextField->setPlaceholder(localText(placeHolder));
    m_inputTextField->setSecureTextEntry(indexPath.row == 1);
    m_inputTextField->setText(content);
    // A row filled again (a reload, a reused cell) starts with its keyboard down.
    m_inputTextField->resignFirstResponder();
}

void AccountInputTableViewCell::configLoginRow(const platform::IndexPath &indexPath, const AccountLoginInputs &inputs)
{
    if (indexPath.row == 0)
        configData(QStringLiteral("账号:"), QStringLiteral("请输入账号,可以是用户名或邮箱"), inputs.userName, indexPath);
    else
        configData(QStringLiteral("密码:"), QStringLiteral("请输入密码"), inputs.password, indexPath);
}

void AccountInputTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal h = height();
    m_titleLabel->setFrame(QRectF(15, 0, 70, h));
    m_inputTextField->setFrame(QRectF(90, 4, width() - 105, h - 8));
}
