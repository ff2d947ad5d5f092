#pragma once
// The back side of a page while it curls: the paper in the reader's background colour,
// which the folded flap shows.

#include "platform/ViewController.h"
#include "reader/engine/pages/SinglePagerVieModel.h"

#include <memory>

class PagerBackgroundViewController : public platform::ViewController {
    Q_OBJECT
public:
    static PagerBackgroundViewController *instanceWithViewModel(const SinglePagerVieModel &page);
    explicit PagerBackgroundViewController(std::unique_ptr<SinglePagerVieModel> page);

    const SinglePagerVieModel &singlePagerVieModel() const { return *m_page; }

protected:
    void viewDidLoad() override;

private:
    std::unique_ptr<SinglePagerVieModel> m_page;
};
