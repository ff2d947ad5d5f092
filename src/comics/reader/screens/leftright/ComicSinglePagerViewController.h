#pragma once
// One picture page of the left-right mode: the picture of its page model in a zoomable
// photo view, the picture number behind it while the picture is missing, and the
// footer below them. A missing file is fetched through the picture cache and shown once the cache
// announces it; the picture is decoded at the size it is shown.

#include "platform/ClockTimer.h"
#include "platform/ViewController.h"
#include "platform/reactive/Property.h"

#include <QSizeF>
#include <QVariantMap>

#include <memory>

class ComicReaderFooterView;
class ComicSingleChapterVieModel;
class ZRPhotoView;
namespace platform {
class Label;
}

class ComicSinglePagerViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit ComicSinglePagerViewController(std::unique_ptr<ComicSingleChapterVieModel> viewModel);
    ~ComicSinglePagerViewController() override;

    const ComicSingleChapterVieModel &viewModel() const { return *m_viewModel; }
    platform::Label *tipLabel() const { return m_tipLabel; }
    ZRPhotoView *scrollView() const { return m_scrollView; }
    ComicReaderFooterView *footer() const { return m_footer; }

    // Shows the picture when its file is on disk (decoding it first), else fetches it.
    void loadImage();
    void updateTime();
    void updateCurReaderInfo();
    // The footer steps aside while this holds (the reader's menu is open).
    void setMenuShown(const platform::reactive::Property<bool> *menuShown) { m_menuShown = menuShown; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Where the picture lies in `bounds`: all of it above the footer.
    static QRectF pictureArea(const QRectF &bounds);
    QSize pixels() const;
    void pictureArrived(const QVariantMap &userInfo);

    std::unique_ptr<ComicSingleChapterVieModel> m_viewModel;
    platform::Label *m_tipLabel = nullptr;
    ZRPhotoView *m_scrollView = nullptr;
    ComicReaderFooterView *m_footer = nullptr;
    const platform::reactive::Property<bool> *m_menuShown = nullptr;
    QSizeF m_expectedSize;
    bool m_decoding = false;
    platform::ClockTimer m_timer;
};
