#include "comments/phone/EmoticonPicker.h"

#include <cmath>

namespace {
const EmoticonGrid::Look kPickerLook{36, 20, 6, 8, QColor(255, 120, 90), QColor(200, 200, 200), QColor(245, 245, 245)};
}

EmoticonPicker::EmoticonPicker(QWidget *parent) : EmoticonGrid(kPickerLook, parent)
{
}

void EmoticonPicker::updatePageCount()
{
    const qreal pages = preparePages();
    setPages(int(std::ceil(pages)), currentPage());
}

void EmoticonPicker::animationCommplate()
{
    setPages(numberOfPages(), pageAtOffset());
}

void EmoticonPicker::pick(const QString &code)
{
    if (m_field)
        m_field->setText(m_field->text() + code);
}
