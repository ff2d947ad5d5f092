#pragma once
// The progress board: the position bubble over a 44-point bar with "上一话", the picture
// slider and "下一话". Moving the slider moves the stored position at once; lifting the
// finger inside it redraws the reader. 103 points high, laid on the bottom bar.

#include "foundation/widgets/ChapterProgressStrip.h"

#include <memory>

class ComicPercentMenuViewModel;

class ComicPercentMenuView : public ChapterProgressStrip {
    Q_OBJECT
public:
    ComicPercentMenuView(const QRectF &frame, std::shared_ptr<ComicPercentMenuViewModel> viewModel, QWidget *parent = nullptr);

    ComicPercentMenuViewModel *percentMenuViewModel() const { return m_viewModel.get(); }

    void sliderValueChanged() override;
    void sliderDragUp() override;

protected:
    void readChapter(bool next) override;
    QRectF titleFrame(const QRectF &box) const override;

private:
    std::shared_ptr<ComicPercentMenuViewModel> m_viewModel;
};
