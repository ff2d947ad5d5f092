#pragma once
// The page of a novel the service has not approved: its volumes and chapters (the tab
// over a model in review mode), the note of its review state under them, and, unless
// the novel is under review, the button that submits it for review. Every tap sends an
// application; the page closes half a second after one is accepted.

#include "platform/ViewController.h"

class ApiResponse;
class ManagerNovelCategoryViewController;
class ManagerNovelViewModel;

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class MyNovelReviewViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr qreal kButtonHeight = 50;

    static MyNovelReviewViewController *instanceWithNovelId(qint64 novelId, const QString &novelName, qint64 applyStatus);
    ~MyNovelReviewViewController() override;

    qint64 novelId() const { return m_novelId; }
    QString novelName() const { return m_novelName; }
    ManagerNovelCategoryViewController *categoryVC() const { return m_categoryVC; }
    platform::Button *createButton() const { return m_createButton; }
    platform::Button *backButton() const { return m_backButton; }
    platform::View *containerView() const { return m_containerView; }

    void loadCategory();
    void submitToReview();
    void exitVC();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    // Tells why the service refused the application; the page stays.
    void refused(const ApiResponse &answer);
    MyNovelReviewViewController(qint64 novelId, const QString &novelName, qint64 applyStatus);

    qint64 m_novelId = 0;
    QString m_novelName;
    ManagerNovelViewModel *m_managerNovelViewModel; // a child of this page
    ManagerNovelCategoryViewController *m_categoryVC = nullptr;
    platform::View *m_topView = nullptr;
    platform::Button *m_backButton = nullptr;
    platform::Label *m_topTitleLabel = nullptr;
    platform::Button *m_createButton = nullptr;
    platform::View *m_containerView = nullptr;
};
