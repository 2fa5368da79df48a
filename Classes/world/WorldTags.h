#pragma once
/// Tags and z-orders of the world map's children and overlays, and the order in which its keys
/// ask the overlays.
#include <array>

namespace world {

inline constexpr int kCloud1Tag = 1;
inline constexpr int kCloud2Tag = 2;
inline constexpr int kPanelTag = 3;
inline constexpr int kRookieTag = 4;
inline constexpr int kRookieLightTag = 5;
inline constexpr int kSetupTag = 6;
inline constexpr int kAboutTag = 7;
inline constexpr int kDialTag = 8;  // our own: the game adds the dial untagged
inline constexpr int kLayerTag = 100;

inline constexpr int kSetupZ = 2;
inline constexpr int kAboutZ = 2;
inline constexpr int kQuitZ = 3;
/// The dial goes into the world layer (tag 100), not onto the world map itself.
inline constexpr int kDialZ = 3;

/// After the new-player notice and the map panel, the back key asks the dial (which closes),
/// then about, then settings.
inline constexpr std::array<int, 3> kBackKeyOrder{kDialTag, kAboutTag, kSetupTag};
/// After the map panel, the menu key asks the dial (which keeps it), then about, then settings;
/// with none of them it opens settings.
inline constexpr std::array<int, 3> kMenuKeyOrder{kDialTag, kAboutTag, kSetupTag};

}  // namespace world
