#include "reader/engine/modes/PagerBackgroundViewController.h"

#include "platform/View.h"
#include "reader/engine/Configurationer.h"

PagerBackgroundViewController *PagerBackgroundViewController::instanceWithViewModel(const SinglePagerVieModel &page)
{
    return new PagerBackgroundViewController(std::make_unique<SinglePagerVieModel>(page));
}

PagerBackgroundViewController::PagerBackgroundViewController(std::unique_ptr<SinglePagerVieModel> page)
    : m_page(std::move(page))
{
    Q_ASSERT(m_page);
}

void PagerBackgroundViewController::viewDidLoad()
{
    const QColor background = Configurationer::sharedInstance().readerColor().value().backgroundColor();
    view()->setBackgroundColor(background.isValid() ? background : QColor(Qt::white));
}
