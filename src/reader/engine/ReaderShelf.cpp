#include "reader/engine/ReaderShelf.h"

namespace {

ReaderShelf *g_installed = nullptr;

} // namespace

ReaderShelf &ReaderShelf::installed()
{
    static ReaderShelf none;
    return g_installed ? *g_installed : none;
}

void ReaderShelf::install(ReaderShelf *shelf)
{
    g_installed = shelf;
}
