#pragma once
// The reader's progress board, the novel's and the comic's: a title bubble over a 44-point
// bar with the previous-chapter button, the slider and the next-chapter button, a thin
// light line along the bar's foot. 103 points high, laid on the bottom bar. A board says
// where its bubble sits and what the buttons and the slider do; it connects the slider
// (`followSlider`) once the slider shows its first value, so that value is not taken for
// a move.

#include "platform/View.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace platform {
class Button;
class ImageView;
class Label;
namespace reactive {
template <class T>
class Property;
}
} // namespace platform
class MenuSlider;

class ChapterProgressStrip : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 103;
    enum Tag { PreviousTag = 1, NextTag = 2 };
    ~ChapterProgressStrip() override;

    platform::Label *tipsLabel() const { return m_tipsLabel; }
    platform::View *containView() const { return m_containView; }
    MenuSlider *slider() const { return m_slider; }
    platform::Button *prevBtn() const { return m_prevBtn; }
    platform::Button *nextBtn() const { return m_nextBtn; }

    void tap(platform::Button *sender);
    // Every move of the slider.
    virtual void sliderValueChanged() = 0;
    // A release inside the slider; a release outside does nothing.
    virtual void sliderDragUp() = 0;

protected:
    ChapterProgressStrip(const QRectF &frame, const QString &previousTitle, const QString &nextTitle, QWidget *parent);

    virtual void readChapter(bool next) = 0;
    // The bubble's frame in a board of `box`.
    virtual QRectF titleFrame(const QRectF &box) const = 0;
    void followSlider();
    // Shows `title` in the bubble and `percent` on the slider, now and as they change.
    void follow(const platform::reactive::Property<QString> &title, const platform::reactive::Property<double> &percent);
    // Ends `binding` with the board.
    void keep(const platform::reactive::Disposable &binding) { m_bindings << binding; }
    void layoutSubviews() override;

private:
    platform::Label *m_tipsLabel = nullptr;
    platform::View *m_containView = nullptr;
    platform::Button *m_prevBtn = nullptr;
    platform::Button *m_nextBtn = nullptr;
    MenuSlider *m_slider = nullptr;
    platform::ImageView *m_whiteSplitView = nullptr;
    QList<platform::reactive::Disposable> m_bindings;
};
