"""Which frame goes into which atlas, and the standalone pictures, for the board screen's item
store, its end-of-map question, the tips with the unlock banner and the hints screen.

The store, its question and the hints screen share one atlas, GameScene_store, which they load
when they open. A tip and the unlock banner come up over a board in play and load only the
small GameScene_tips. The stock digits' strip and the recipe chart are plain image files.
"""
from svg import Defs, document
import store


def picture(name, fn):
    from catalog import Frame
    d = Defs()
    w, h, body = fn(d)
    return Frame(name, w, h, document(w, h, body, d))


# The tips' buttons; the store's question answers with button_con.png too, and loads both.
TIP_BUTTONS = ("button_con.png", "button_getit.png", "button_cancel.png")


def atlases():
    frames = [picture("bg_shop.png", store.shop_background),
              picture("shop_title1.png", store.shop_title),
              picture("shop_mbg.png", store.coin_panel),
              picture("restartbg.png", store.end_question),
              picture("hctitle.png", store.hints_title),
              picture("fuck.png", store.hints_badge)]
    frames += [picture(name, fn) for name, fn in store.OFFERS.items()]
    frames += [picture(name, fn) for name, fn in store.BUTTONS.items() if name not in TIP_BUTTONS]
    tips = [picture("bg_tips.png", store.tips_background),
            picture("fx.png", store.shine),
            picture("unlock.png", store.unlock_sign)]
    tips += [picture(name, store.BUTTONS[name]) for name in TIP_BUTTONS]
    return {"GameScene_store": frames, "GameScene_tips": tips}


def standalone():
    return [picture("numberl.png", store.stock_digits),
            picture("formule.png", store.recipe_chart)]
