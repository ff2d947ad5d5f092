#pragma once
// The common body of the settings board's one-row choices (font size, page-turn mode): a
// dark strip filled edge to edge by a segmented row whose taps go to `chose`. A board
// without a reader view model ignores taps.

#include "foundation/widgets/QKSegmenView.h"
#include "platform/View.h"

#include <memory>

class ReaderViewModel;

class SegmentBoard : public platform::View, public QKSegmenViewDelegate {
    Q_OBJECT
public:
    static inline const QColor kBackground = QColor::fromRgbF(0.2, 0.2, 0.2);

    void resetReaderViewModel(std::shared_ptr<ReaderViewModel> model) { m_readerViewModel = std::move(model); }
    ReaderViewModel *readerViewModel() const { return m_readerViewModel.get(); }
    QKSegmenView *segment() const { return m_segment; }

    void segmentViewDidSelected(quint64 index) override;

protected:
    // `bottomInset` keeps the strip's lowest hairline inside the board.
    SegmentBoard(const QRectF &frame, const QStringList &titles, bool needSelect, qreal bottomInset, QWidget *parent);
    virtual void chose(ReaderViewModel &model, quint64 index) = 0;
    void layoutSubviews() override;

private:
    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    QKSegmenView *m_segment = nullptr;
    qreal m_bottomInset = 0;
};
