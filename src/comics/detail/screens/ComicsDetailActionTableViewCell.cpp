/*
 * Fills the first four buttons of the shared action row by fixed position, with the counts the
 * base class holds; the constructor configures it with zeros.
 */
#include "comics/detail/screens/ComicsDetailActionTableViewCell.h"

ComicsDetailActionTableViewCell::ComicsDetailActionTableViewCell(QWidget *parent) : MediaDetailActionTableViewCell(parent)
{
    configeCell(0, 0, false);
}

void ComicsDetailActionTableViewCell::configureButtons()
{
    const QList<MediaDetailActionCollectionViewCell *> row = buttons();
    row.at(0)->keep(markCount(), inPocket());
    row.at(1)->thumbsUp(favCount());
    row.at(2)->star(-1);
    row.at(3)->download();
}
