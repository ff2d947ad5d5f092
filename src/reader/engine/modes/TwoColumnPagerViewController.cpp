#include "reader/engine/modes/TwoColumnPagerViewController.h"

#include "platform/View.h"
#include "reader/engine/pages/SinglePagerViewController.h"

TwoColumnPagerViewController::TwoColumnPagerViewController(SinglePagerViewController *left, SinglePagerViewController *right)
    : m_left(left), m_right(right)
{
    for (SinglePagerViewController *page : {m_left, m_right})
        if (page)
            addChildViewController(page);
}

TwoColumnPagerViewController *TwoColumnPagerViewController::instanceWithLeftPagerVieModel(
    std::unique_ptr<SinglePagerVieModel> left, std::unique_ptr<SinglePagerVieModel> right,
    const std::function<SinglePagerViewController *(SinglePagerViewController *)> &prepare)
{
    const auto screen = [&prepare](std::unique_ptr<SinglePagerVieModel> model) {
        SinglePagerViewController *page = SinglePagerViewController::instanceWithViewModel(std::move(model));
        return prepare && page ? prepare(page) : page;
    };
    return new TwoColumnPagerViewController(screen(std::move(left)), screen(std::move(right)));
}

const SinglePagerVieModel *TwoColumnPagerViewController::leftPageVM() const
{
    return m_left ? &m_left->singlePagerVieModel() : nullptr;
}

const SinglePagerVieModel *TwoColumnPagerViewController::rightPageVM() const
{
    return m_right ? &m_right->singlePagerVieModel() : nullptr;
}

void TwoColumnPagerViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    for (SinglePagerViewController *page : {m_left, m_right})
        if (page)
            view()->addSubview(page->view());
    viewDidLayoutSubviews();
}

void TwoColumnPagerViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    const QRectF box = view()->bounds();
    const qreal half = box.width() / 2;
    if (m_left)
        m_left->view()->setFrame(QRectF(0, 0, half, box.height()));
    if (m_right)
        m_right->view()->setFrame(QRectF(half, 0, box.width() - half, box.height()));
}

QList<platform::ViewController *> TwoColumnPagerViewController::appearanceChildren() const
{
    QList<platform::ViewController *> children;
    for (SinglePagerViewController *page : {m_left, m_right})
        if (page)
            children << page;
    return children;
}
