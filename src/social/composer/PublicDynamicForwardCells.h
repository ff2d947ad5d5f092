#pragma once
// The composer's forward rows: the quoted item (a name over a body that wraps without a
// line limit, measured once by the composer) and the toggle "同时评论".

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class PublicDynamicTransTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit PublicDynamicTransTableViewCell(QWidget *parent = nullptr);

    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }

    void configCellData(const QString &name, const QString &content);
    // The measured row height, 0 until measured.
    qreal getCellHeight() const { return m_height; }
    void setCellHeight(qreal height) { m_height = height; }
    // What the content needs at the screen's width.
    qreal fittingHeight(qreal width) const override;

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    qreal bodyHeight(qreal width) const;

    platform::Label *m_nameLabel;
    platform::Label *m_contentLabel;
    platform::View *m_spaceLine;
    qreal m_spaceLineHeight;
    qreal m_height = 0;
};

class PublicDynamicSelectCmtTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit PublicDynamicSelectCmtTableViewCell(QWidget *parent = nullptr);

    platform::Button *selectBtn() const { return m_selectBtn; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    bool getNeedAddToComment() const;
    void setLabelTextColor();

protected:
    void layoutSubviews() override;

private:
    platform::Button *m_selectBtn;
    platform::Label *m_titleLabel;
};
