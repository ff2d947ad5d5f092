#pragma once
// A press on a scrolling view of a comic page that became no drag is a tap on the
// reader's page layer: the nearest view above with tap recognisers hears it.

class QWidget;

namespace ComicTapForwarding {

void forwardTap(QWidget *from);

} // namespace ComicTapForwarding
