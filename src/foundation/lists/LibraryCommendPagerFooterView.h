#pragma once
// A section footer: two separator lines over a background, in two preset styles (grey
// band with lines; white without) or any combination. Reuse brings back the grey band.

#include "platform/CollectionView.h"

class LibraryCommendPagerFooterView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    explicit LibraryCommendPagerFooterView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::View *line1View() const { return m_line1; }
    platform::View *line2View() const { return m_line2; }

    void doReset();
    void configStyle1();
    void configStyle2();
    void configLineStyle(bool hideLine1, bool hideLine2, const QColor &background);
    void prepareForReuse() override { doReset(); }

protected:
    void layoutSubviews() override;

private:
    platform::View *m_line1;
    platform::View *m_line2;
};
