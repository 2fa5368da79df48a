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

/// The file stem of effect n (a printf format for the three random ones); null outside the table.
inline const char* stemFor(int n) {
    switch (n) {
        case kClick:
            return "se_click1";
        case kBuyItem:
            return "se_buyitem";
        case kScreenshot:
            return "se_screenshot";
        case kDrop:
            return "se_drop";
        case kFaild:
            return "se_faild";
        case kDropDepot:
            return "se_dropdepot";
        case kDropBoom:
            return "se_dropboom";
        case kOpenChest:
            return "se_openchest";
        case kGroup3:
            return "se_group3";
        case kGroup2:
            return "se_group2";
        case kChest:
            return "se_chest";
        case kFrutex:
            return "se_frutex";
        case kTree:
            return "se_tree";
        case kHouse:
            return "se_house";
        case kPopBoom:
            return "se_popboom";
        case kPopStar:
            return "se_popstar";
        case kPopCat:
            return "se_popcat";
        case kPopSuperCat:
            return "se_popsupercat";
        case kGameOver:
            return "se_gameover";
        case kRolling:
            return "fx_rolling";
        case kRollingLight:
            return "fx_rollinglight";
        case kUnlock:
            return "fx_unlock";
        case kLogo1:
            return "fx_logo1";
        case kLogo3:
            return "fx_logo3";
        case kAmbience:
            return "BG_Amb_%i";
        case kCharaScream:
            return "se_charascream%i";
        case kCharaTalk:
            return "se_charatalk%i";
        case kCatAction:
            return "se_cataction";
        case kCatNt:
            return "se_catnt";
        case kCatAngry:
            return "se_catangry";
        default:
            return nullptr;
    }
}

}  // namespace kFxs
