"""The one palette of Meowtown and the four seasons of its map kinds.

Every drawing takes its colours from here, so the whole game reads as one set. A season only
changes what nature would change (grass, leaves, snow on roofs, the light of a moonlit night);
buildings, cats and tools keep their colours everywhere.
"""
from dataclasses import dataclass

# Core colours, light to dark where a family has several.
GRASS = ("#a6e05a", "#7cc843", "#55a632", "#3c8327")
LEAF = ("#9be060", "#6cc04a", "#479a36", "#2f7a2c")
TRUNK = ("#b9804a", "#94603a", "#6e4328")
THATCH = ("#f6d37a", "#e4b457", "#bf8a3a")
WOOD = ("#e0a86a", "#c4884e", "#99633a")
STONE = ("#d9dde6", "#b5bccb", "#8b93a8", "#666f88")
CREAM = ("#fff8ea", "#f7e6c6", "#e3c99c")
RED = ("#ff7d6e", "#ec5547", "#c23c34")
BLUE = ("#8fd0ff", "#4ea6f0", "#2f78c8", "#245a9c")
TEAL = ("#7fe3d4", "#3cc3b0", "#24978a")
PURPLE = ("#d6b8ff", "#a77df0", "#7a55c8")
PINK = ("#ffd0dc", "#ff9fb6", "#f0718f")
GOLD = ("#fff0a0", "#ffd23f", "#f2a81c", "#c9800f")
SAND = ("#fbe3a3", "#f0c46e", "#d79c4a", "#b27a36")
ORANGE = ("#ffc27a", "#ff9f43", "#e67a22")
WHITE = "#ffffff"
SNOW = ("#ffffff", "#e8f2ff", "#c6d9f2")
NIGHT = ("#3b4f8f", "#2a3a70", "#1d2850")
SHADOW = "#2c4a1e"
INK = "#4a3326"

# Cat coats.
CAT_ORANGE = ("#ffc36e", "#ffa53f", "#e5822a")
CAT_WHITE = ("#ffffff", "#eef0fa", "#cfd4ea")
CAT_PINK = "#ff9fb0"
CAT_EYE = "#3a2a20"


@dataclass(frozen=True)
class Season:
    """How one map kind dresses nature."""
    key: str            # a, b, c, d: the letter of the map kind's atlases
    name: str
    grass: tuple        # lawn colours light to dark
    leaf: tuple         # foliage colours light to dark
    flower: tuple       # two flower colours on lawns
    snow: bool = False  # snow caps on roofs, trees and stones
    night: bool = False


MEADOW = Season("a", "meadow", GRASS, LEAF, ("#ffffff", "#ffd94a"))
MOONLAKE = Season("b", "moonlit lake", ("#8fd39a", "#66b87f", "#4a9870", "#35785c"),
                  ("#86d39a", "#5bb67e", "#3f9268", "#2d7257"), ("#d6e4ff", "#fff2a8"),
                  night=True)
AUTUMN = Season("c", "autumn", ("#e6d46a", "#cdb74c", "#a99238", "#85712a"),
                ("#ffc54d", "#f59a35", "#d86b2b", "#a84a22"), ("#ffffff", "#ff7d5e"))
WINTER = Season("d", "snow", ("#ffffff", "#e9f2fc", "#cadcf0", "#a9c2e0"),
                ("#7cc8a0", "#4fa883", "#35876d", "#266a58"), ("#ffffff", "#ffe0ea"),
                snow=True)

SEASONS = (MEADOW, MOONLAKE, AUTUMN, WINTER)
