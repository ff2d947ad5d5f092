#include "reader/engine/ReaderMenuStandIn.h"

#include "platform/View.h"
#include "reader/engine/ReaderViewModel.h"

#include <QPointer>

ReaderMenuStandIn::ReaderMenuStandIn(std::shared_ptr<ReaderViewModel> readerViewModel)
    : m_readerViewModel(std::move(readerViewModel))
{
}

void ReaderMenuStandIn::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(0, 0, 0, 40));
    const QPointer<ReaderMenuStandIn> self(this);
    view()->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->close();
        },
        view()));
}

void ReaderMenuStandIn::close()
{
    const std::shared_ptr<ReaderViewModel> reader = m_readerViewModel.lock();
    if (!reader)
        return;
    if (reader->isShowAddPocketTips())
        reader->exitReaderViewControllerAndCheckedPocket(false);
    else if (reader->isShowAutoFlipMenu())
        reader->closeAutoFlipMenu();
    else
        reader->closeCommonMenu();
}
