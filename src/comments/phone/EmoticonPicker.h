#pragma once
// The paged emoticon grid of the short comment and reply forms: the 67 emoticons in
// number order, and a page control under them. A tap appends the emoticon's code to the
// end of the text field it writes into, wherever the caret stands, and leaves the grid
// open for further picks.

#include "comments/phone/EmoticonGrid.h"

#include <QPointer>

#include "platform/TextField.h"

class EmoticonPicker : public EmoticonGrid {
    Q_OBJECT
public:
    explicit EmoticonPicker(QWidget *parent = nullptr);

    // Where the codes go; not owned.
    void setTextField(platform::TextField *field) { m_field = field; }

    platform::CollectionView *collectionView() const { return grid(); }
    // Sets the page count from the grid's content; the form calls it once shown.
    void updatePageCount();
    // Follows the grid's offset.
    void animationCommplate();

protected:
    void pick(const QString &code) override;
    void gridLaidOut() override { updatePageCount(); }
    void gridScrolled() override { animationCommplate(); }

private:
    QPointer<platform::TextField> m_field;
};
