#pragma once
// The shared record of one online novel: the shelf, the reading and download histories,
// the detail pages and the store-front cells keep novels as Novel, and the reader turns
// one into a Book. It is declared here, below the shelf, because the reader builds its
// Book from it and the novel data service answers it; the shelf adds its JSON mapping.

#include "reader/engine/data/NovelFields.h"

class Novel : public NovelFields {
public:
    bool autoOrder = false;
    // When the user last opened or stored the novel (local).
    QDateTime readingTime;
};
