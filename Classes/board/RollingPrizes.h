#pragma once
/// A prize wheel's table: sectors in key order "0", "1", ..., each with the upper bound of its
/// angle, and what it pays (an item, coins or moves). A table that cannot be read whole is
/// refused with the reason, so the wheel never pays a prize it cannot name.
#include <string>
#include <vector>

namespace engine {
class Dict;
}

struct RollingPrize {
    /// Upper bound of the sector, degrees; bounds rise with the key and the last is 360.
    int range = 0;
    /// True: `item` is the prize; false: `amount` of `currency`.
    bool isItem = false;
    int item = 0;
    /// "gold" (coins) or "move" (moves).
    std::string currency;
    int amount = 0;
};

struct RollingPrizes {
    std::vector<RollingPrize> prizes;
    /// Empty when the table is sound; otherwise the file, the entry and what is wrong.
    std::string error;
    bool ok() const { return error.empty(); }

    /// Reads a prize file found through the search paths; `items` is the items dictionary
    /// that item prizes must be named in.
    static RollingPrizes load(const std::string& fileName, const engine::Dict* items);
    /// The same from a table already read (the file name is used in the messages).
    static RollingPrizes fromDict(const engine::Dict* root, const std::string& fileName,
                                  const engine::Dict* items);

    struct Pick {
        int index = -1;       ///< -1: no sector (an empty table)
        int restAngle = 0;    ///< the rotation the face was reduced to, 0..359
        int targetAngle = 0;  ///< where the face settles: the sector's bound less a sector
    };
    /// The prize under the pointer for a face turned `rotation` degrees (clockwise, any
    /// number of turns). Half a sector is added, since sector 0 is drawn centred on the top.
    Pick pick(float rotation) const;
};
