#pragma once
/// Tags and z-orders of the board screen's overlays, and the order in which its back and menu
/// keys ask them.
#include <array>

namespace board {

inline constexpr int kStoreTag = 10;
inline constexpr int kTipTag = 11;
inline constexpr int kResultsTag = 16;
inline constexpr int kConfirmTag = 21;
/// The chest's choice bubble, in the board node.
inline constexpr int kChestBubbleTag = 22;
inline constexpr int kRollingTag = 23;
inline constexpr int kGodnessTag = 24;
/// The end-of-map menu (a plain menu, not an overlay).
inline constexpr int kEndMenuTag = 25;

inline constexpr int kRollingZ = 101;
inline constexpr int kStoreZ = 102;
inline constexpr int kConfirmZ = 103;
inline constexpr int kTipZ = 104;
inline constexpr int kGodnessZ = 104;
inline constexpr int kResultsZ = 10000;
inline constexpr int kEndMenuZ = 100;

/// The back key on maps 1 to 8 asks these first, in this order: the prize wheel and the
/// goddess (both keep the key while they are up), the store's question, a tip, the store, the
/// results.
inline constexpr std::array<int, 6> kBackKeyOrder{kRollingTag, kGodnessTag, kConfirmTag,
                                                  kTipTag,     kStoreTag,   kResultsTag};
/// On the tutorial map only a tip answers the back key.
inline constexpr std::array<int, 1> kTutorialBackKeyOrder{kTipTag};
/// The menu key: the prize wheel and the goddess (which keep it), a tip (which closes and lets
/// the key go on), then the store.
inline constexpr std::array<int, 4> kMenuKeyOrder{kRollingTag, kGodnessTag, kTipTag, kStoreTag};

}  // namespace board
