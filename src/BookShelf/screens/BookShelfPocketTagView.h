#pragma once
// The strip of pocket tags over the shelf: one rounded tag per pocket of the visible
// page, the chosen pocket's tag marked, and a tap on another tag choosing that pocket
// in the pocket model (the visible grid follows). It scrolls sideways when the tags are
// wider than the screen. Bound once to the shelf's pocket model, it follows the page
// and every reload of the pocket list, keeping the mark on the chosen pocket while it is
// listed, else on the pocket that took its place.

#include "BookShelf/ShelfRecords.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/reactive/Disposable.h"

#include <QColor>
#include <QFont>
#include <QList>

#include <memory>

class BookShelfPocketTypeViewModel;

// One tag: an optional icon-font glyph, a blank and the pocket's name, in the normal
// colour, or the selected colour while marked. A tap on it reaches the strip.
class BookShelfPocketTagButton : public platform::Button {
    Q_OBJECT
public:
    BookShelfPocketTagButton(const QString &glyph, const QString &name, const QFont &font, QWidget *parent = nullptr);

    QString glyph() const { return m_glyph; }
    QString name() const { return m_name; }
    // The width the title needs.
    qreal titleWidth(qreal height) const;
    void setColours(const QColor &normal, const QColor &selected);

protected:
    void drawContent(QPainter &painter) override;

private:
    QString m_glyph;
    QString m_name;
    QFont m_font;
    QColor m_normal;
    QColor m_selected;
};

class BookShelfPocketTagView : public platform::ScrollView {
    Q_OBJECT
public:
    static constexpr qreal kTagGap = 16;
    static constexpr qreal kTagInset = 8;
    static constexpr qreal kTagPadding = 26;

    explicit BookShelfPocketTagView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~BookShelfPocketTagView() override;

    // Binds once; later calls are ignored.
    void bindViewModel(const std::shared_ptr<BookShelfPocketTypeViewModel> &viewModel);
    void setTagList(const QList<Pocket> &pockets);
    void reloadTagSubviews();
    void setSelectIndex(int index, qint64 pocketId);

    // The glyph of a pocket's tag in a channel; empty for none.
    static QString glyphFor(const Pocket &pocket, int channelIndex);

    const QList<Pocket> &tags() const { return m_tags; }
    const QList<BookShelfPocketTagButton *> &tagButtons() const { return m_buttons; }
    int selectIndex() const { return m_selectIndex; }
    qint64 selectPocketId() const { return m_selectPocketId; }
    platform::View *splitLineView() const { return m_splitLineView; }

    void setTagsBackgroundColor(const QColor &colour) { m_tagsBackgroundColor = colour; }
    void setTagsTextNormalColor(const QColor &colour) { m_tagsTextNormalColor = colour; }
    void setTagsTextSelectColor(const QColor &colour) { m_tagsTextSelectColor = colour; }
    void setTagsBorderColor(const QColor &colour) { m_tagsBorderColor = colour; }
    void setTagFont(const QFont &font) { m_tagFont = font; }
    void setShowBottomSplitLine(bool show) { m_showBottomSplitLine = show; }

protected:
    void layoutSubviews() override;
    // The strip takes the touches itself, so a drag that starts on a tag scrolls it.
    void tapAt(const QPointF &contentPoint) override;

private:
    void initSelectButton();
    void buttonPress(int index);
    void markSelected();
    int channel() const;
    std::shared_ptr<Pocket> channelPocket() const;

    QList<Pocket> m_tags;
    QList<BookShelfPocketTagButton *> m_buttons;
    int m_selectIndex = 0;
    qint64 m_selectPocketId = 0;
    std::shared_ptr<BookShelfPocketTypeViewModel> m_viewModel;
    QColor m_tagsBackgroundColor;
    QColor m_tagsTextNormalColor;
    QColor m_tagsTextSelectColor = Palette::markOrange;
    QColor m_tagsBorderColor = Palette::hairline;
    QFont m_tagFont;
    bool m_showBottomSplitLine = false;
    platform::View *m_splitLineView = nullptr;
    platform::reactive::Disposable m_subscription;
    int m_boundChannel = -1;
};
