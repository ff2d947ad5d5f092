#include "download/screens/DirBottomOprateView.h"

#include "download/DirBottomOprateViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/values/UIDeviceExtension.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>
#include <QPointer>

namespace {

const QColor kBarColour(51, 51, 51);
constexpr qreal kIconSize = 20;

platform::Label *makeLabel(QWidget *parent, qreal fontSize)
{
    auto *label = new platform::Label(parent);
    label->setFont(AppFont::hyQiHei(fontSize));
    label->setTextColor(Qt::white);
    label->setUserInteractionEnabled(false);
    return label;
}

platform::ImageView *makeIcon(QWidget *parent)
{
    auto *icon = new platform::ImageView(parent);
    icon->setUserInteractionEnabled(false);
    return icon;
}

platform::AttributedString sizeText(const DirBottomOprateViewModel::SizeLine &line)
{
    platform::TextAttributes white;
    white.font = AppFont::hyQiHei(10);
    white.foregroundColor = QColor(Qt::white);
    platform::TextAttributes orange = white;
    orange.foregroundColor = Palette::mediaOrange;
    const QString first = line.whiteFirst ? line.white : line.orange;
    const QString second = line.whiteFirst ? line.orange : line.white;
    platform::AttributedString text(first + second, white);
    const int orangeStart = line.whiteFirst ? int(first.size()) : 0;
    text.addAttributes(orangeStart, int(line.orange.size()), orange);
    return text;
}

// An icon, then the title with the size line under it when there is one.
void placeButtonContent(const QRectF &area, platform::ImageView *icon, platform::Label *title, platform::Label *subtitle)
{
    const bool withSize = subtitle && subtitle->isVisible();
    const qreal titleWidth = qMin<qreal>(area.width() - kIconSize - 24,
                                         qMax<qreal>(QFontMetricsF(title->font()).horizontalAdvance(title->text()) + 2, 40));
    const qreal contentWidth = kIconSize + 6 + titleWidth;
    const qreal left = area.left() + qMax<qreal>(8, (area.width() - contentWidth) / 2);
    icon->setFrame({left, area.top() + (area.height() - kIconSize) / 2, kIconSize, kIconSize});
    const qreal textLeft = left + kIconSize + 6;
    const qreal textWidth = area.right() - textLeft - 4;
    if (withSize) {
        title->setFrame({textLeft, area.top() + 4, textWidth, 18});
        subtitle->setFrame({textLeft, area.top() + 22, textWidth, 14});
    } else {
        title->setFrame({textLeft, area.top() + (area.height() - 18) / 2, textWidth, 18});
    }
}

} // namespace

DirBottomOprateView *DirBottomOprateView::instanceWithViewModel(DirBottomOprateViewModel *viewModel)
{
    if (!viewModel)
        return nullptr;
    auto *view = new DirBottomOprateView();
    view->bindViewModel(viewModel);
    return view;
}

DirBottomOprateView::DirBottomOprateView(QWidget *parent) : platform::View(parent)
{
    setBackgroundColor(kBarColour);
    m_twoContainView = new platform::View(this);
    m_leftButton = new platform::Button(m_twoContainView);
    m_leftButton->setTag(1);
    m_leftIconImageView = makeIcon(m_leftButton);
    m_leftTitleLabel = makeLabel(m_leftButton, 14);
    m_leftSubTitleLabel = makeLabel(m_leftButton, 10);
    m_rightButton = new platform::Button(m_twoContainView);
    m_rightButton->setTag(2);
    m_rightIconImageView = makeIcon(m_rightButton);
    m_rightTitleLabel = makeLabel(m_rightButton, 14);
    m_rightSubTitleLabel = makeLabel(m_rightButton, 10);
    m_splitLine = new platform::View(m_twoContainView);
    m_splitLine->setBackgroundColor(QColor(110, 110, 110));
    m_splitLine->setUserInteractionEnabled(false);
    m_oneContainView = new platform::View(this);
    m_oneButton = new platform::Button(m_oneContainView);
    m_oneButton->setTag(3);
    m_oneIconImageView = makeIcon(m_oneButton);
    m_oneTitleLabel = makeLabel(m_oneButton, 14);
    for (platform::Button *button : {m_leftButton, m_rightButton, m_oneButton})
        connect(button, &platform::Button::touchUpInside, this,
                [this](platform::Button *sender) { tapButton(sender->tag()); });
    m_leftSubTitleLabel->hide();
    m_rightSubTitleLabel->hide();
}

DirBottomOprateView::~DirBottomOprateView()
{
    m_typeObservation.dispose();
    m_sizeObservation.dispose();
}

void DirBottomOprateView::bindViewModel(DirBottomOprateViewModel *viewModel)
{
    m_typeObservation.dispose();
    m_sizeObservation.dispose();
    m_viewModel = viewModel;
    if (!viewModel)
        return;
    const QPointer<DirBottomOprateView> self(this);
    m_typeObservation = viewModel->typeSignal().subscribe([self](qint64) {
        if (self)
            self->updateUI();
    });
    m_sizeObservation = viewModel->sizeSignal().subscribe([self](quint64) {
        if (self)
            self->updateUI();
    });
}

void DirBottomOprateView::tapButton(int tag)
{
    if (!m_viewModel)
        return;
    switch (tag) {
    case 1: return m_viewModel->tapLeftButton();
    case 2: return m_viewModel->tapRightButton();
    case 3: return m_viewModel->tapOneButton();
    default: return;
    }
}

bool DirBottomOprateView::greaterIOS6()
{
    return DirBottomOprateViewModel::greaterIOS6(UIDeviceExtension::platform());
}

void DirBottomOprateView::updateUI()
{
    if (!m_viewModel)
        return;
    const qint64 type = m_viewModel->type();
    if (type < 1 || type > 5) {
        // A type the bar does not know changes which layout shows and nothing that the
        // last known type drew, except size lines an album list alone has.
        m_twoContainView->setVisible(type <= 4);
        m_oneContainView->setVisible(type >= 5);
        if (m_viewModel->content() != 1) {
            m_leftSubTitleLabel->hide();
            m_rightSubTitleLabel->hide();
        }
        if (!greaterIOS6())
            m_leftSubTitleLabel->hide();
        layoutSubviews();
        return;
    }
    const DirBottomOprateViewModel::Look look = m_viewModel->look(greaterIOS6());
    m_twoContainView->setVisible(look.twoButtons);
    m_oneContainView->setVisible(look.oneButton);
    const auto image = [](const QString &name) { return name.isEmpty() ? QImage() : platform::imageNamed(name); };
    m_leftIconImageView->setImage(image(look.leftIcon));
    m_leftTitleLabel->setText(localText(look.leftTitle));
    m_rightIconImageView->setImage(image(look.rightIcon));
    m_rightTitleLabel->setText(localText(look.rightTitle));
    m_oneIconImageView->setImage(image(look.oneIcon));
    m_oneTitleLabel->setText(localText(look.oneTitle));
    m_leftSubTitleLabel->setVisible(look.left.shown);
    if (look.left.shown)
        m_leftSubTitleLabel->setAttributedText(sizeText(look.left));
    m_rightSubTitleLabel->setVisible(look.right.shown);
    if (look.right.shown)
        m_rightSubTitleLabel->setAttributedText(sizeText(look.right));
    layoutSubviews();
}

void DirBottomOprateView::layoutSubviews()
{
    const QRectF all = bounds();
    m_twoContainView->setFrame(all);
    m_oneContainView->setFrame(all);
    const qreal half = all.width() / 2;
    m_leftButton->setFrame({0, 0, half, all.height()});
    m_rightButton->setFrame({half, 0, all.width() - half, all.height()});
    // A one-pixel divider.
    const qreal pixel = hairline();
    m_splitLine->setFrame({half - pixel / 2, 8, pixel, all.height() - 16});
    m_oneButton->setFrame(all);
    placeButtonContent(m_leftButton->bounds(), m_leftIconImageView, m_leftTitleLabel, m_leftSubTitleLabel);
    placeButtonContent(m_rightButton->bounds(), m_rightIconImageView, m_rightTitleLabel, m_rightSubTitleLabel);
    placeButtonContent(m_oneButton->bounds(), m_oneIconImageView, m_oneTitleLabel, nullptr);
}
