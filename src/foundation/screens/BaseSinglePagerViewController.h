#pragma once
// The base of every page of a tab pager: the tab it stands for and what the model hands
// it. Pages are made anew whenever they are needed again, so each loads its content
// when created.

#include "platform/ViewController.h"

#include <QVariant>

class BaseSinglePagerViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit BaseSinglePagerViewController(QObject *parent = nullptr);

    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    QVariant userInfo() const { return m_userInfo; }

private:
    qint64 m_index = 0;
    QVariant m_userInfo;
};
