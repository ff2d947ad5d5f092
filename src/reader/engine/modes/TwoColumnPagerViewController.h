#pragma once
// Two pages side by side as one screen, each with its own decorator: a spread of the
// two-page curl, a screen of the two-column mode. Either side may be empty.

#include "platform/ViewController.h"

#include <functional>
#include <memory>

class SinglePagerVieModel;
class SinglePagerViewController;

class TwoColumnPagerViewController : public platform::ViewController {
    Q_OBJECT
public:
    // Takes the two page screens (either may be null).
    TwoColumnPagerViewController(SinglePagerViewController *left, SinglePagerViewController *right);
    // Each page model that is set gets a page screen with its own decorator, handed to
    // `prepare` (when given) before it joins the spread.
    static TwoColumnPagerViewController *
    instanceWithLeftPagerVieModel(std::unique_ptr<SinglePagerVieModel> left, std::unique_ptr<SinglePagerVieModel> right,
                                  const std::function<SinglePagerViewController *(SinglePagerViewController *)> &prepare = {});

    SinglePagerViewController *leftPage() const { return m_left; }
    SinglePagerViewController *rightPage() const { return m_right; }
    const SinglePagerVieModel *leftPageVM() const;
    const SinglePagerVieModel *rightPageVM() const;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    SinglePagerViewController *m_left = nullptr;
    SinglePagerViewController *m_right = nullptr;
};
