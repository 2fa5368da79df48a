// The board's back and menu keys reach its overlays first: in the board's key order, each
// overlay closing itself its own way, a modal one stopping the key, and the board's own answer
// only when no overlay took the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/board/BoardTags.h"
#include "Classes/ui/Overlay.h"
#include "screen/ScreenFixture.h"

namespace {

// An overlay that notes the keys it hears and, when it handles them, closes itself.
class NoteOverlay : public Overlay {
public:
    // Returns null when the base set-up fails. The list is borrowed, not owned, so it must outlive
    // every key sent to the overlay.
    static engine::RefPtr<NoteOverlay> create(int tag, bool handles, bool modal,
                                              std::vector<std::string>* heard) {
        auto o = engine::makeRef<NoteOverlay>();
        if (!o->initOverlay(tag, modal)) return nullptr;
        o->_handles = handles;
        o->_heard = heard;
        return o;
    }
    // True tells the board that the key was taken; false lets it go on to the next overlay or to
    // the board itself.
    bool onBackKey() override { return answer("back"); }
    bool onMenuKey() override { return answer("menu"); }

private:
    // The key is noted whether or not it is handled, so the list shows both the order of asking
    // and where the key stopped.
    bool answer(const char* key) {
        _heard->push_back(std::to_string(overlayTag()) + ":" + key);
        if (_handles) removeFromParent();
        return _handles;
    }
    bool _handles = false;
    std::vector<std::string>* _heard = nullptr;
};

}  // namespace

class OverlayKeys : public ScreenFixture {};

TEST_F(OverlayKeys, BackAndMenuKeysAskTheOverlaysInTheBoardsOrder) {
    struct Put {
        int tag, z;
        bool handles, modal;
    };
    struct Case {
        const char* name;
        bool menuKey;
        std::vector<Put> overlays;
        std::vector<std::string> heard;
        // In ascending order, because the tags found are sorted before the comparison. A tip
        // opened by the board's own answer counts too, which is why kTipTag appears in a case that
        // never added one.
        std::vector<int> left;  // overlay tags still on the board
        bool boardAnswered;     // the return question (back) or the store opening (menu)
    };
    using namespace board;
    // In the first case the question (21) is asked before the tip (11), though the tip stands
    // above it. It closes itself and takes the key, so the tip and the store (10) hear nothing and
    // stay.
    const Case cases[] = {
        {"the store's question before the tip above it",
         false,
         {{kStoreTag, kStoreZ, true, false},
          {kConfirmTag, kConfirmZ, true, false},
          {kTipTag, kTipZ, true, false}},
         {"21:back"},
         {kStoreTag, kTipTag},
         false},
        {"an unhandled overlay lets the key go on",
         false,
         {{kStoreTag, kStoreZ, true, false}, {kTipTag, kTipZ, false, false}},
         {"11:back", "10:back"},
         {kTipTag},
         false},
        {"unlisted and non-modal: not asked, the board answers",
         false,
         {{40, 120, true, false}},
         {},
         {kTipTag, 40},
         true},
        {"unlisted and modal: the key stops there",
         false,
         {{40, 120, false, true}},
         {"40:back"},
         {40},
         false},
        {"menu: a tip then the store",
         true,
         {{kStoreTag, kStoreZ, true, false}, {kTipTag, kTipZ, false, false}},
         {"11:menu", "10:menu"},
         {kTipTag},
         false},
        {"menu with no overlay opens the store", true, {}, {}, {kStoreTag}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(1);
        std::vector<std::string> heard;
        // The store is added before the tip, yet the tip is asked first: the order of adding does
        // not decide.
        for (const Put& p : c.overlays)
            board->addChild(NoteOverlay::create(p.tag, p.handles, p.modal, &heard).get(), p.z, p.tag);
        // Empties the record after the overlays are in place, so that its size counts only what
        // this key brings up.
        board->tipsShown.clear();
        // The counter is not reset, so the case compares the difference.
        int openings = board->storeOpenings;
        if (c.menuKey)
            menu();
        else
            back();
        EXPECT_EQ(heard, c.heard);
        std::vector<int> left;
        for (Overlay* o : Overlay::overlaysOf(board.get())) left.push_back(o->overlayTag());
        // Only which overlays remain matters here, not the order in which they are listed.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        if (c.menuKey)
            EXPECT_EQ(board->storeOpenings - openings, c.boardAnswered ? 1 : 0);
        else
            EXPECT_EQ(board->tipsShown.size(), c.boardAnswered ? 1u : 0u);
        board->removeFromParent();
    }
}

TEST_F(OverlayKeys, OnTheTutorialMapOnlyATipAnswersTheBackKey) {
    // The overlay added below would handle the key if asked, so an empty list proves that map 0
    // passes it over.
    open(0);
    std::vector<std::string> heard;
    board->addChild(NoteOverlay::create(board::kStoreTag, true, false, &heard).get(), board::kStoreZ,
                    board::kStoreTag);
    back();
    EXPECT_TRUE(heard.empty()) << "the store stays open under the leave question";
    // The pair is the tip's kind and argument: the tutorial map asks with kind 13.
    EXPECT_EQ(board->tipsShown, (std::vector<std::pair<int, int>>{{13, 0}}));
}
