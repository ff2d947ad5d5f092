#include "foundation/screens/BaseSinglePagerViewController.h"

BaseSinglePagerViewController::BaseSinglePagerViewController(QObject *parent) : platform::ViewController(parent)
{
}
