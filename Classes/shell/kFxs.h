#pragma once
/// The sound effects by number, as `GameManager::playFx` takes them, and the file stem each
/// one plays. Three stems carry a number drawn at random when the effect plays.
namespace kFxs {

enum : int {
    kClick = 101,
    kBuyItem = 102,
    kScreenshot = 103,
    kDrop = 104,
    kFaild = 105,
    kDropDepot = 106,
    kDropBoom = 107,
    kOpenChest = 108,
    kGroup3 = 201,
    kGroup2 = 202,
    kChest = 203,
    kFrutex = 204,
    kTree = 205,
    kHouse = 206,
    kPopBoom = 301,
    kPopStar = 302,
    kPopCat = 303,
    kPopSuperCat = 304,
    kGameOver = 401,
    kRolling = 402,
    kRollingLight = 403,
    kUnlock = 404,
    kLogo1 = 405,
    kLogo3 = 406,
    kAmbience = 407,     ///< "BG_Amb_%i", 1 to 5
    kCharaScream = 501,  ///< "se_charascream%i", 1 or 2
    kCharaTalk = 502,    ///< "se_charatalk%i", 1 or 2
    kCatAction = 503,
    kCatNt = 504,
    kCatAngry = 505,
};

/// An effect number with its file stem (a printf format for the three random ones, with the
/// count of numbers it draws from, 1 up to `choices`).
struct Effect {
    int n;
    const char* stem;
    int choices = 0;
};
/// Every effect the game plays, in number order.
inline constexpr Effect kTable[] = {
    {kClick, "se_click1"},
    {kBuyItem, "se_buyitem"},
    {kScreenshot, "se_screenshot"},
    {kDrop, "se_drop"},
    {kFaild, "se_faild"},
    {kDropDepot, "se_dropdepot"},
    {kDropBoom, "se_dropboom"},
    {kOpenChest, "se_openchest"},
    {kGroup3, "se_group3"},
    {kGroup2, "se_group2"},
    {kChest, "se_chest"},
    {kFrutex, "se_frutex"},
    {kTree, "se_tree"},
    {kHouse, "se_house"},
    {kPopBoom, "se_popboom"},
    {kPopStar, "se_popstar"},
    {kPopCat, "se_popcat"},
    {kPopSuperCat, "se_popsupercat"},
    {kGameOver, "se_gameover"},
    {kRolling, "fx_rolling"},
    {kRollingLight, "fx_rollinglight"},
    {kUnlock, "fx_unlock"},
    {kLogo1, "fx_logo1"},
    {kLogo3, "fx_logo3"},
    {kAmbience, "BG_Amb_%i", 5},
    {kCharaScream, "se_charascream%i", 2},
    {kCharaTalk, "se_charatalk%i", 2},
    {kCatAction, "se_cataction"},
    {kCatNt, "se_catnt"},
    {kCatAngry, "se_catangry"},
};
/// Effect n of the table; null outside it.
inline const Effect* effectFor(int n) {
    for (const Effect& e : kTable)
        if (e.n == n) return &e;
    return nullptr;
}
/// The file stem of effect n (a printf format for the three random ones); null outside the table.
inline const char* stemFor(int n) {
    const Effect* e = effectFor(n);
    return e ? e->stem : nullptr;
}

}  // namespace kFxs
