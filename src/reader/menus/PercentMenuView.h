#pragma once
// The progress board: a title strip (percent and chapter or book name) over a 44-point
// strip with "上一章", the slider and "下一章". The slider reports every move to the
// model and commits on release inside itself; a release outside commits nothing. 103
// points high, laid directly on the bottom bar.

#include "foundation/widgets/ChapterProgressStrip.h"

#include <memory>

class PercentMenuViewModel;

class PercentMenuView : public ChapterProgressStrip {
    Q_OBJECT
public:
    PercentMenuView(const QRectF &frame, std::shared_ptr<PercentMenuViewModel> viewModel, QWidget *parent = nullptr);

    PercentMenuViewModel *percentMenuViewModel() const { return m_viewModel.get(); }

    void sliderValueChanged() override;
    void sliderDragUp() override;

protected:
    void readChapter(bool next) override;
    QRectF titleFrame(const QRectF &box) const override;

private:
    std::shared_ptr<PercentMenuViewModel> m_viewModel;
};
