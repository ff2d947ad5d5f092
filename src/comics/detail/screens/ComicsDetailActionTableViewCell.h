#pragma once
// The action row of a comic's page: collect (count, heart orange once collected), like
// (count, a plus-one after a like), rate and download, in the album page's row.

#include "detail/kit/MediaDetailActionTableViewCell.h"

using ComicsDetailActionCollectionViewCell = MediaDetailActionCollectionViewCell;

class ComicsDetailActionTableViewCell : public MediaDetailActionTableViewCell {
    Q_OBJECT
public:
    explicit ComicsDetailActionTableViewCell(QWidget *parent = nullptr);

protected:
    void configureButtons() override;
};
