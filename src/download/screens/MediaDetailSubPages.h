#pragma once
// The album page's two sub-pages that slide up over it: the chapter directory
// (MediaDetailDirectoryViewController, a tap plays a chapter) and the download choice
// (MediaDetailDownloadViewController, chapters and volumes ticked for download, with
// the number of the album's chapters waiting in the audio queue, which leads to the
// chapter management page). Each embeds the directory list screen over its own album
// list model; the empty third of the screen above the list closes the sub-page.

#include "audio/AlbumRecords.h"
#include "platform/ClockTimer.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class AlbumCategoryListViewModel;
#include "download/screens/MediaCategoryListViewController.h"
#include "platform/Label.h"

class MediaDetailSubPage : public platform::ViewController {
    Q_OBJECT
public:
    const Album &album() const { return m_album; }
    MediaCategoryListViewController *categoryListVC() const { return m_categoryListVC; }
    platform::View *contentView() const { return m_contentView; }
    platform::View *leftView() const { return m_leftView; }

    // Closes the sub-page, animated.
    void viewTap();

protected:
    MediaDetailSubPage(const Album &album, QString pageName);
    ~MediaDetailSubPage() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    QList<platform::ViewController *> appearanceChildren() const override;
    // Sets the model up for the page before the list is made.
    virtual void prepareModel(AlbumCategoryListViewModel &model) = 0;
    // The height of what the page shows above the list.
    virtual qreal headerHeight() const { return 0; }
    virtual void layoutHeader(const QRectF &area) { Q_UNUSED(area) }

private:
    Album m_album;
    QString m_pageName;
    std::shared_ptr<AlbumCategoryListViewModel> m_model;
    QPointer<MediaCategoryListViewController> m_categoryListVC;
    QPointer<platform::View> m_contentView;
    QPointer<platform::View> m_leftView;
};

class MediaDetailDirectoryViewController : public MediaDetailSubPage {
    Q_OBJECT
public:
    // The opener's arguments: "album" (the record's json).
    static MediaDetailDirectoryViewController *instanceWithArguments(const QVariantMap &arguments);
    explicit MediaDetailDirectoryViewController(const Album &album);

protected:
    void prepareModel(AlbumCategoryListViewModel &model) override;
};

class MediaDetailDownloadViewController : public MediaDetailSubPage {
    Q_OBJECT
public:
    static MediaDetailDownloadViewController *instanceWithArguments(const QVariantMap &arguments);
    explicit MediaDetailDownloadViewController(const Album &album);

    platform::Label *downloadCountLabel() const { return m_downloadCountLabel; }
    // Closes the sub-page at once and shows the album's chapter management page.
    void tapTaskCount();

protected:
    void viewDidLoad() override;
    void prepareModel(AlbumCategoryListViewModel &model) override;
    qreal headerHeight() const override { return 40; }
    void layoutHeader(const QRectF &area) override;

private:
    void updateCount();

    QPointer<platform::View> m_header;
    QPointer<platform::Label> m_downloadIconLabel;
    QPointer<platform::Label> m_downloadCountLabel;
    platform::ClockTimer m_taskCountTimer;
};
