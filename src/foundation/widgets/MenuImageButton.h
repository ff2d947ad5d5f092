#pragma once
// The picture buttons of the readers' menu bars: one picture at rest, another while
// pressed or selected.

#include <QString>

class QWidget;
namespace platform {
class Button;
}

namespace MenuImageButton {

platform::Button *create(const QString &normal, const QString &selected, QWidget *parent = nullptr);

} // namespace MenuImageButton
