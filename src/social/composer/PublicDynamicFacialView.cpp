#include "social/composer/PublicDynamicFacialView.h"

#include "foundation/values/Palette.h"
#include "social/composer/PublicDynamicViewModel.h"

#include <cmath>

namespace {
const EmoticonGrid::Look kFacialLook{50, 24, 7, 9, Palette::textGrey, QColor(210, 210, 210), Qt::white};
}

PublicDynamicFacialView::PublicDynamicFacialView(PublicDynamicViewModel *viewModel, QWidget *parent)
    : EmoticonGrid(kFacialLook, parent), m_viewModel(viewModel)
{
}

void PublicDynamicFacialView::updatePageControl()
{
    const qreal pages = preparePages();
    setPages(int(std::ceil(float(pages))), pageAtOffset());
}

void PublicDynamicFacialView::pick(const QString &code)
{
    if (m_viewModel)
        m_viewModel->appendContentString(code);
}
