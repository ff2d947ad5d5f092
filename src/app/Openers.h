#pragma once
// The screens the navigation hub opens, one opener per destination, from the areas in
// this application. A destination whose area is not built has no opener (the hub logs
// it); a tab whose area is not built shows an empty page of that tab.

struct HubOpeners;

namespace app {
HubOpeners applicationOpeners();
void installOpeners();
// The phone's floating now-playing button, following the playback service.
void installNowPlayingButton();
void removeNowPlayingButton();
} // namespace app
