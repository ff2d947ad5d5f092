#pragma once
// The model of a tab pager: the current tab, the screen title, the tab titles and the
// pages. The tab row and the page controller both write the index and both follow it,
// which keeps the three in step. Subclasses make the pages.

#include "platform/reactive/Property.h"

#include <QObject>
#include <QStringList>

class BaseSinglePagerViewController;

class BasePagerViewModel : public QObject {
    Q_OBJECT
public:
    explicit BasePagerViewModel(QObject *parent = nullptr);

    qint64 index() const { return m_index.value(); }
    // Sets the index only when it differs, so observers hear only real changes.
    void changeIndex(qint64 index);
    // The index now, then every change.
    platform::reactive::Signal<qint64> indexSignal() const { return m_index.signal(); }

    // Shown only when not null.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // One page per title.
    QStringList subTitleList() const { return m_subTitleList; }
    void setSubTitleList(const QStringList &titles) { m_subTitleList = titles; }

    // A new page for tab `index` (its index set), owned by the caller; the base has none.
    virtual BaseSinglePagerViewController *vcForIndex(qint64 index);

private:
    platform::reactive::Property<qint64> m_index{0, QStringLiteral("index")};
    QString m_title;
    QStringList m_subTitleList;
};
