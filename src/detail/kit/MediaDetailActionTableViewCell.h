#pragma once
// The action row under an album's player header: directory, collect (with the collect
// count and a heart that turns orange once the album is in the user's pocket), like
// (with the like count) and download. The row only reports which button was tapped.
// A comic's page puts other buttons in the same row (rate in place of the directory).

#include "platform/AttributedString.h"
#include "platform/TableViewCell.h"

#include <QList>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class MediaDetailActionCollectionViewCell : public platform::View {
    Q_OBJECT
public:
    enum ActionType : qint64 { Directory = 1, Collect = 2, Like = 3, Download = 4, Rate = 5 };

    explicit MediaDetailActionCollectionViewCell(QWidget *parent = nullptr);
    qint64 actionType() const { return m_actionType; }
    // -1 when the button shows no count.
    qint64 count() const { return m_count; }
    bool isAnimator() const { return m_isAnimator; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *plusLabel() const { return m_plusLabel; }
    platform::View *splitLineView() const { return m_splitLineView; }
    QImage icon() const;

    void directory();
    void keep(qint64 count, bool on);
    void thumbsUp(qint64 count);
    void star(qint64 count);
    void download();
    void countUp();
    void doPlusAnimator();

    // The title, then " <count>" in the count's look when the count is 0 or more.
    static platform::AttributedString attributedStringWithTitle(const QString &title, qint64 count);

protected:
    void layoutSubviews() override;

private:
    void configure(qint64 type, const QImage &icon, const QString &title, qint64 count);

    qint64 m_actionType = 0;
    qint64 m_count = -1;
    bool m_on = false;
    bool m_isAnimator = false;
    platform::ImageView *m_iconImageView;
    platform::Label *m_nameLabel;
    platform::Label *m_plusLabel;
    platform::View *m_splitLineView;
};

class MediaDetailActionTableViewCellDelegte {
public:
    virtual ~MediaDetailActionTableViewCellDelegte() = default;
    virtual void mediaDetailActionTableViewCellTapCell(MediaDetailActionCollectionViewCell *cell) = 0;
};

class MediaDetailActionTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailActionTableViewCell(QWidget *parent = nullptr);
    // Keeps the counts and gives the four buttons their looks.
    void configeCell(qint64 markCount, qint64 favCount, bool inPocket);
    void setDelegate(MediaDetailActionTableViewCellDelegte *delegate) { m_delegate = delegate; }
    QList<MediaDetailActionCollectionViewCell *> buttons() const { return m_buttons; }
    qint64 markCount() const { return m_markCount; }
    qint64 favCount() const { return m_favCount; }
    bool inPocket() const { return m_inPocket; }

protected:
    void layoutSubviews() override;
    // The album's buttons: directory, collect, like, download.
    virtual void configureButtons();

private:
    qint64 m_markCount = 0;
    qint64 m_favCount = 0;
    bool m_inPocket = false;
    QList<MediaDetailActionCollectionViewCell *> m_buttons;
    MediaDetailActionTableViewCellDelegte *m_delegate = nullptr;
};
