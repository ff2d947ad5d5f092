#pragma once
// The conversation rows of the two messages lists: the other party's round avatar with a
// new-message mark, the nickname, the latest message's time and text. Texts are shown
// as plain text, never as markup.

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

// The tablet panel's row (60 points, with a disclosure arrow).
class MineMessageTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MineMessageTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // Name, text and time pass through the interface language on the tablet.
    virtual void configCellData(const QString &name, const QString &content, const QString &headIconUrl,
                                const QString &timeStr, bool isNew);
    void prepareForReuse() override;

    platform::ImageView *headImageView() const { return m_headImageView; }
    platform::View *tipImageView() const { return m_tipImageView; }
    platform::Label *titleLab() const { return m_titleLab; }
    platform::Label *timeLab() const { return m_timeLab; }
    platform::Label *contentLab() const { return m_contentLab; }

protected:
    void layoutSubviews() override;
    void fill(const QString &name, const QString &content, const QString &headIconUrl, const QString &timeStr, bool isNew);
    // The avatar of `headIconUrl`, the view emptied meanwhile.
    virtual void loadHeadImage(const QString &headIconUrl);
    platform::Label *m_accessory = nullptr;

private:
    platform::ImageView *m_headImageView;
    platform::View *m_tipImageView;
    platform::Label *m_titleLab;
    platform::Label *m_timeLab;
    platform::Label *m_contentLab;
};

// The phone list's row (64 points, the avatar ringed in light grey); the time text is
// shown as it is given.
class PhoneMineMessageTableViewCell : public MineMessageTableViewCell {
    Q_OBJECT
public:
    explicit PhoneMineMessageTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    void configCellData(const QString &name, const QString &content, const QString &headIconUrl, const QString &timeStr,
                        bool isNew) override;

protected:
    // Through the picture cache, as the other pictures of the lists.
    void loadHeadImage(const QString &headIconUrl) override;

public:
    qint64 msgId = 0;
    qint64 accountId = 0;
};
