#pragma once
// The model of the bar at the foot of the chapter directory lists: its type (the list
// types 1 idle, 2 select to delete, 3 select to download, 4 downloading, 5 cache-latest
// only), whether it shows size lines (content 1, album lists), the sizes, and the taps
// as "1" (left), "2" (right) or "3" (the one wide button) on clickSignal. The bar knows
// nothing of what the buttons do.
//
// look() is everything the bar view draws for the current values, so the view only
// copies it and a test reads it without a widget.

#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QString>

class DirBottomOprateViewModel {
public:
    DirBottomOprateViewModel();
    ~DirBottomOprateViewModel();
    DirBottomOprateViewModel(const DirBottomOprateViewModel &) = delete;
    DirBottomOprateViewModel &operator=(const DirBottomOprateViewModel &) = delete;

    void changeType(qint64 type) { m_type.setValue(type); }
    void changeContent(qint64 content) { m_content = content; }
    qint64 type() const { return m_type.value(); }
    qint64 content() const { return m_content; }
    platform::reactive::Signal<qint64> typeSignal() const { return m_type.signal(); }

    void setAllSize(quint64 size) { setSize(m_allSize, size); }
    void setDownloadedSize(quint64 size) { setSize(m_downloadedSize, size); }
    void setSelectSize(quint64 size) { setSize(m_selectSize, size); }
    void setSelectDownloadedSize(quint64 size) { setSize(m_selectDownloadedSize, size); }
    void setSelectUnDownloadedSize(quint64 size) { setSize(m_selectUnDownloadedSize, size); }
    quint64 allSize() const { return m_allSize; }
    quint64 selectSize() const { return m_selectSize; }
    quint64 selectDownloadedSize() const { return m_selectDownloadedSize; }
    quint64 selectUnDownloadedSize() const { return m_selectUnDownloadedSize; }
    // Sends once for every change of any size.
    platform::reactive::Signal<quint64> sizeSignal() const { return m_sizeChanges.signal(); }

    void tapLeftButton() { m_clickSignal.sendNext(QStringLiteral("1")); }
    void tapRightButton() { m_clickSignal.sendNext(QStringLiteral("2")); }
    void tapOneButton() { m_clickSignal.sendNext(QStringLiteral("3")); }
    platform::reactive::Signal<QString> clickSignal() const { return m_clickSignal.signal(); }

    // What a size line reads: the figures in orange, the words around them in white.
    struct SizeLine {
        bool shown = false;
        QString orange;
        QString white;
        bool whiteFirst = false; // "共" comes before its figure
    };
    struct Look {
        bool twoButtons = true;
        bool oneButton = false;
        QString leftIcon, leftTitle, rightIcon, rightTitle;
        QString oneIcon, oneTitle;
        SizeLine left, right;
    };
    // `greaterIOS6` false hides the left size line whatever else holds (see greaterIOS6()).
    Look look(bool greaterIOS6 = true) const;
    // False only on the hardware identifiers of the oldest phones, whose bar had no room
    // for the left size line.
    static bool greaterIOS6(const QString &hardwareIdentifier);

private:
    void setSize(quint64 &field, quint64 size);

    platform::reactive::Property<qint64> m_type{1, QStringLiteral("DirBottomOprateViewModel type")};
    qint64 m_content = 0;
    quint64 m_allSize = 0;
    quint64 m_downloadedSize = 0;
    quint64 m_selectSize = 0;
    quint64 m_selectDownloadedSize = 0;
    quint64 m_selectUnDownloadedSize = 0;
    platform::reactive::Subject<quint64> m_sizeChanges{QStringLiteral("DirBottomOprateViewModel sizes")};
    platform::reactive::Subject<QString> m_clickSignal{QStringLiteral("DirBottomOprateViewModel clickSignal")};
};
