#pragma once
// An overlay that explains the reader's tap zones: the previous page in the left
// column, the menu in the centre cell, the next page in the right column, each with its
// picture, on dark glass with light separators between the zones. A tap anywhere calls
// whenTap. Nothing in the reader places it yet; it fits over the page layer.

#include "platform/View.h"

#include <functional>

namespace platform {
class ImageView;
}

class TipsView : public platform::View {
    Q_OBJECT
public:
    static const QString kPrevImageName;
    static const QString kNextImageName;
    static const QString kMenuImageName;

    explicit TipsView(const QRectF &frame, QWidget *parent = nullptr);

    platform::ImageView *prevImage() const { return m_prevImage; }
    platform::ImageView *nextImage() const { return m_nextImage; }
    platform::ImageView *menueImage() const { return m_menueImage; }
    platform::View *leftView() const { return m_leftView; }
    platform::View *rightView() const { return m_rightView; }
    platform::View *centerView() const { return m_centerView; }

    void setWhenTap(std::function<void()> action) { m_whenTap = std::move(action); }
    void tapView();

private:
    platform::View *m_leftView = nullptr;
    platform::View *m_rightView = nullptr;
    platform::View *m_centerView = nullptr;
    platform::ImageView *m_prevImage = nullptr;
    platform::ImageView *m_nextImage = nullptr;
    platform::ImageView *m_menueImage = nullptr;
    std::function<void()> m_whenTap;
};
