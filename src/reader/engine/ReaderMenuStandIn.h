#pragma once
// What the reader's menu layer holds while the menus' own area is not in the
// application: a clear layer that a tap closes again (and that, as the add-to-shelf
// prompt, leaves the reader without adding), so an opened menu never traps the reader.

#include "platform/ViewController.h"

#include <memory>

class ReaderViewModel;

class ReaderMenuStandIn : public platform::ViewController {
    Q_OBJECT
public:
    explicit ReaderMenuStandIn(std::shared_ptr<ReaderViewModel> readerViewModel);

protected:
    void viewDidLoad() override;

private:
    void close();

    std::weak_ptr<ReaderViewModel> m_readerViewModel;
};
