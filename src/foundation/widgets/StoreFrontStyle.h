#pragma once
// Small shared looks of the phone store front's cells and sections.

#include <QColor>
#include <QImage>
#include <QString>

namespace StoreFrontStyle {

// The cover shown until a novel's or comic's picture is there.
QImage defaultCover();

} // namespace StoreFrontStyle
