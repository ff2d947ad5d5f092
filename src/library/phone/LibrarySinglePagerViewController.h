#pragma once
// The base of every page the phone store front shows in its page controller: it says
// which channel and sub-channel it stands for.

#include "platform/ViewController.h"

class LibrarySinglePagerViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit LibrarySinglePagerViewController(QObject *parent = nullptr) : platform::ViewController(parent) {}

    quint64 channelIndex() const { return m_channelIndex; }
    void setChannelIndex(quint64 index) { m_channelIndex = index; }
    quint64 subChannelIndex() const { return m_subChannelIndex; }
    void setSubChannelIndex(quint64 index) { m_subChannelIndex = index; }

private:
    quint64 m_channelIndex = 0;
    quint64 m_subChannelIndex = 0;
};
