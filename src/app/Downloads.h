#pragma once
// Joins the offline downloads to the areas below them: the shelf's downloads page, its
// history page and one-tap cache bar, the clean-ups that must keep downloaded items,
// the comic store's deletion, the Wi-Fi tips and the player's current album.

namespace app {
void installDownloads();
} // namespace app
