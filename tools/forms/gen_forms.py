#!/usr/bin/env python3
"""Writes the form templates of the HUD and its core popups (portrait, 1080 x 1920 design).

Run from the repository root: python3 tools/forms/gen_forms.py
Views are named after the fields the form behaviours look up; authored label texts are
dictionary keys (formats where the form fills in values).
"""
import json
import os

OUT = os.path.join("assets", "Assets", "Game", "UI", "UIForms")


def rect(size=(100, 100), pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def node(name, r, comps=(), children=(), active=True):
    n = {"name": name, "components": [r] + list(comps)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    return c


def text(t, size=40, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}


def tween(tid, kind, end, duration, **kw):
    c = {"type": "TweenAnimation", "id": tid, "tween": kind, "endValue": end, "duration": duration}
    c.update(kw)
    return c


def label(name, t, size=(300, 60), pos=(0, 0), fs=40, color="#FFFFFF", **kw):
    return node(name, rect(size, pos, **kw), [text(t, fs, color)])


def button(name, sprite, size, pos, children=(), extra=(), active=True, **kw):
    return node(name, rect(size, pos, **kw), [image(sprite, raycast=True), {"type": "Button"}] + list(extra),
                children, active)


def slider(name, size, pos, fill="UI/Slider_Fill", children=()):
    return node(name, rect(size, pos), [image("UI/Slider_BG"), {"type": "Slider", "value": 0}], [
        node("Fill Area", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [], [
            node("Fill", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [image(fill)])]),
    ] + list(children))


def form(name, logic, children, sorting=0, extra=()):
    return {"name": name, "components": [
        rect(amin=(0, 0), amax=(1, 1), size=(0, 0)),
        {"type": "Canvas", "overrideSorting": True, "sortingOrder": sorting},
        {"type": "CanvasGroup"},
        {"type": logic},
    ] + list(extra), "children": children}


def shadow():
    return node("Shadow", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [image(color=[0, 0, 0, 0.6], raycast=True)])


def popup_tweens():
    # On the form itself, animating its shadow.
    return [tween("Shadow_In", "Fade", 0, 0.3, isFrom=True, target="Shadow", ignoreTimeScale=True),
            tween("Shadow_Out", "Fade", 0, 0.3, target="Shadow", ignoreTimeScale=True)]


def frame_tweens():
    return [tween("Frame_In", "Scale", [0.6, 0.6, 1], 0.3, isFrom=True, ease="OutBack", ignoreTimeScale=True),
            tween("Frame_Out", "Scale", [0.6, 0.6, 1], 0.25, ease="InBack", ignoreTimeScale=True)]


# ---- GameForm ----

def upgrade_slot(slot, x, prefix, cont, button_name, level, price, first, second, slider_name, title, title_key,
                 icon, zoom, hand):
    zoom_tweens = [tween(zoom + "0", "Scale", [1.08, 1.08, 1], 0.3, ease="InOutSine"),
                   tween(zoom + "1", "Scale", [1, 1, 1], 0.3, ease="InOutSine")]
    container = node(cont, rect((330, 270), (0, 0)), [image("UI/Panel_Item")] + zoom_tweens, [
        node(prefix + "Icon", rect((80, 80), (-110, 85)), [image(icon)]),
        label(title, title_key, (200, 50), (40, 100), 34, "#5A3A1A"),
        label(level, "0", (120, 44), (-110, 30), 30, "#5A3A1A"),
        label(first, "x1.0", (200, 44), (40, 50), 32, "#5A3A1A"),
        label(second, "", (280, 40), (0, 5), 28, "#7A5A3A"),
        slider(slider_name, (280, 24), (0, -30), children=[
            node("Image_Upgrade", rect((280, 24), (0, 0)), [image("UI/Slider_Fill_Orange", [1, 1, 1, 0]),
                                                            tween("Color_In", "Fade", 1, 0.4, loops=2, loopType="Yoyo")])]),
        button(button_name, "UI/Btn_Green", (280, 80), (0, -85), [
            node(prefix + "CoinIcon", rect((44, 44), (-100, 0)), [image("UI/coin")]),
            label(price, "0", (200, 60), (20, 0), 34)]),
    ])
    return node(slot, rect((330, 270), (x, 0)), [], [
        container,
        node("Panel_Max", rect((330, 270), (0, 0)), [image("UI/Panel_Item_Done")], [
            label("Text_Max", "Burger_Max", (300, 60), (0, -85), 34, "#AC5320")], active=False),
        node("Close_Image", rect((330, 270), (0, 0)), [image("UI/Panel_Item", [0.4, 0.4, 0.4, 0.9], raycast=True)], [
            node("Image_lock", rect((100, 100), (0, 30)), [image("UI/Icon_Lock")], [
                label("Text", "Level_LV", (240, 50), (0, -80), 34)])], active=False),
        # Beside the price, pointing at the button's end.
        node(hand, rect((96, 104), (128, -104)), [image("UI/Guide_Hand"),
                                                 tween("Guide_In", "Scale", [0.85, 0.85, 1], 0.5, loops=-1, loopType="Yoyo")],
             active=False),
    ])


TOP = (0.5, 1)
TOP_PANEL_HEIGHT = 210


def top_button(name, icon, pos, children=(), size=110, anchor=(0.5, 0.5)):
    """One round navigation button: the object is the button (the guide points at it)."""
    return button(name, icon, (size, size), pos, children, amin=anchor, amax=anchor)


def red_dot(name):
    return node(name, rect((36, 36), (40, 40)), [image("UI/Red_Dot")], active=False)


def game_form():
    level = node("Panel_Level", rect((640, 110), (-40, -150), amin=TOP, amax=TOP), [], [
        node("LevelBadge", rect((84, 84), (-300, -4)), [image("UI/Level_Badge")]),
        label("levelText", "Level_Level", (420, 46), (20, 36), 34),
        slider("levelSlider", (480, 34), (20, -20)),
        # Replaces the bar while the next level can be taken.
        button("Image_Button", "UI/Btn_Yellow", (300, 76), (20, -22), [
            node("Image_Arrow", rect((50, 50), (-110, 0)), [image("UI/Icon_Arrow_Up")]),
            label("Text_LevelUp", "Title_LevelUp", (220, 56), (25, 0), 30, "#5A3A1A")], active=False),
    ])
    # Left column: map, tasks, achievements, then the collection once a boss was beaten.
    left = node("Panel_ButtonGroup_L", rect((110, 460), (58, -20), amin=(0, 0), amax=(0, 0), pivot=(0.5, 1)), [], [
        top_button("Image_Button_Task", "UI/Icon_Task", (0, -50), [red_dot("TaskTip")], size=96, anchor=TOP),
        top_button("Image_Button_Scene", "UI/Icon_Map", (0, -162), [red_dot("Image_Tips")], size=96, anchor=TOP),
        top_button("Image_Button_Achieve", "UI/Icon_Achieve", (0, -274), [red_dot("AchievementTipsImage")], size=96, anchor=TOP),
        node("Image_Button_Collection", rect((96, 96), (0, -386), amin=TOP, amax=TOP), [image("UI/Trophy_1", raycast=True),
                                                                     {"type": "Button"}], active=False),
    ])
    # Right column: the boss challenge, then income and shop.
    right = node("Panel_ButtonGroup_TotalR", rect((110, 350), (-58, -20), amin=(1, 0), amax=(1, 0), pivot=(0.5, 1)),
                 [], [
        node("Image_Button_Boss", rect((96, 96), (0, -50), amin=TOP, amax=TOP), [], [
            top_button("BossButton", "UI/Icon_Boss", (0, 0), size=96)]),
        node("Panel_ButtonGroup_R", rect((110, 230), (0, -106), amin=TOP, amax=TOP, pivot=(0.5, 1)), [], [
            top_button("Image_Button_Income", "UI/Icon_Income", (0, -56), size=96, anchor=TOP),
            top_button("Image_Button_Shop", "UI/Icon_Shop", (0, -168), size=96, anchor=TOP),
        ]),
    ])
    settings = node("Panel_ButtonGroup_Setting", rect((230, 110), (-130, -155), amin=(1, 1), amax=(1, 1)), [], [
        top_button("SettingButton", "UI/Icon_Settings", (-60, 0), size=96),
        top_button("PauseButton", "UI/Icon_Pause", (60, 0), size=96),
    ])
    # Kept slim: the customers sit just below it and their order bubbles must stay in view.
    top = node("Panel_Top_Data", rect((0, TOP_PANEL_HEIGHT), (0, 0), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)),
               # A fade, not a slide: the tutorial places hands over these buttons as the HUD
               # shows, and a moving panel would leave them pointing at where the buttons were.
               [image("UI/Panel_Top", raycast=True), {"type": "CanvasGroup"},
                tween("TopFrame_In", "Fade", 0, 0.4, isFrom=True)], [
        node("CoinPanel", rect((380, 90), (-290, -62), amin=TOP, amax=TOP), [image("UI/Panel_Resource")], [
            node("coinCntText", rect((280, 70), (30, 0)), [text("0", 44)], [
                node("ImgCoin", rect((72, 72), (-165, 0)), [image("UI/coin"),
                                                           tween("Resource_Zoom", "Scale", [1.25, 1.25, 1], 0.15, loops=2, loopType="Yoyo")])])]),
        node("DiamondPanel", rect((300, 90), (320, -62), amin=TOP, amax=TOP), [image("UI/Panel_Resource")], [
            node("diamondText", rect((200, 70), (30, 0)), [text("0", 44)], [
                node("ImgDiamond", rect((72, 64), (-130, 0)), [image("UI/diamond"),
                                                              tween("Resource_Zoom", "Scale", [1.25, 1.25, 1], 0.15, loops=2, loopType="Yoyo")])])]),
        level, settings, left, right,
    ])
    bottom = node("BottomPanel", rect((0, 300), (0, 0), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)),
                  [image("UI/Panel_Bottom")], [
        upgrade_slot("PriceSlot", -350, "Price", "PriceButtonCont", "PriceUpgradeButton", "PriceLevelText",
                     "PriceUpgradePriceText", "BurgerPriceFactorText", "GoldenBurgerFactorText", "GoldenFactorSlider",
                     "UpgradePriceText", "Upgrade_Price", "UI/Icon_Price", "Burger_Guide_Zoom", "Hand1"),
        upgrade_slot("SpeedSlot", 0, "Speed", "SpeedButtonCont", "SpeedUpgradeButton", "SpeedLevelText",
                     "SpeedUpgradePriceText", "SpeedFactorText", "SpacingFactorText", "SpacingSlider",
                     "UpgradeSpeedText", "Upgrade_Speed", "UI/Icon_Speed", "Speed_Guide_Zoom", "Hand2"),
        upgrade_slot("CustomerSlot", 350, "Customer", "CustomerButtonCont", "CustomerButton", "CustomerLevelText",
                     "CustomerUpgradePrice", "CustomerFrequencyText", "MaxCustomerText", "CustomerUpgradeSlider",
                     "UpgradeCustomerText", "Upgrade_Customer", "UI/Icon_Customer", "Customer_Guide_Zoom", "Hand3"),
    ])
    return form("GameForm", "GameForm", [top, bottom])


# ---- BurgerForm ----

def mat_item():
    return node("MatItem", rect((760, 88), (0, 0)), [image("UI/Panel_Item")], [
        node("Image_adds_background", rect((80, 80), (-320, 0)), [image("UI/Panel_White")], [
            node("Image_Materail", rect((68, 68), (0, 0)), [image()]),
            node("Image_locked", rect((50, 50), (0, 0)), [image("UI/Lock_Small")], active=False)]),
        label("Text_Name", "", (360, 50), (-40, 0), 34, "#292929"),
        label("Text_Value", "+0", (180, 50), (200, 0), 34, "#83D632"),
        node("Image_star", rect((56, 56), (330, 0)), [image("UI/Icon_Star"),
                                                      tween("Unlock", "Scale", [1.4, 1.4, 1], 0.2, loops=2, loopType="Yoyo")]),
        node("Image_star_lock", rect((56, 56), (330, 0)), [image("UI/Icon_Star_Grey")], active=False),
    ], active=False)


def burger_form():
    frame = node("Panel_Frame", rect((900, 1500), (0, 0)), [image("UI/Panel_Frame", raycast=True)] + frame_tweens(), [
        label("BurgerNameText", "", (700, 80), (0, 680), 52, "#5A3A1A"),
        button("CloseButton", "UI/Btn_Close", (96, 96), (400, 700)),
        button("PrevBurgerButton", "UI/Btn_Round_Orange", (100, 100), (-380, 420), [
            label("Text_Prev", "<", (100, 100), (0, 0), 56)]),
        button("NextBurgerButton", "UI/Btn_Round_Orange", (100, 100), (380, 420), [
            label("Text_Next", ">", (100, 100), (0, 0), 56)]),
        node("BurgerCont", rect((420, 320), (0, 440)), [], [
            node("Image_Flash", rect((420, 320), (0, 0)), [image("UI/Light_Rays", [1, 1, 1, 0]),
                                                          tween("Flash_In", "Fade", 1, 0.3, loops=2, loopType="Yoyo")])]),
        node("BurgerLockedImage", rect((160, 160), (0, 440)), [image("UI/Icon_Lock")], active=False),
        node("LevelCurrStarImage", rect((90, 90), (-300, 230)), [image("UI/Icon_Star"),
                                                                tween("Star_Zoom", "Scale", [1.3, 1.3, 1], 0.2, loops=2, loopType="Yoyo")]),
        node("LevelNextStarImage", rect((90, 90), (300, 230)), [image("UI/Icon_Star_Grey"),
                                                               tween("Star_Zoom", "Scale", [1.3, 1.3, 1], 0.2, loops=2, loopType="Yoyo")]),
        label("LevelText", "Level_LV", (300, 60), (0, 250), 40, "#5A3A1A"),
        slider("LevelSlider", (480, 36), (0, 200)),
        label("LevelNextInfoText", "", (600, 50), (0, 150), 32, "#000000"),
        label("LevelNextRemainText", "", (300, 40), (0, 110), 28, "#7A5A3A"),
        node("PricePanel", rect((760, 90), (0, 40)), [], [
            node("PriceIcon", rect((60, 60), (-340, 0)), [image("UI/coin")]),
            node("PriceText", rect((240, 60), (-170, 0)), [text("0", 40, "#5A3A1A"),
                                                          tween("Level_Up", "Scale", [1.3, 1.3, 1], 0.15, loops=2, loopType="Yoyo")]),
            node("LevelNextPriceArrowImage", rect((50, 50), (0, 0)), [image("UI/Icon_Arrow_Up")]),
            label("LevelNextPriceText", "0", (240, 60), (170, 0), 40, "#83D632"),
        ]),
        node("TimePanel", rect((760, 90), (0, -50)), [], [
            node("TimeIcon", rect((60, 60), (-340, 0)), [image("UI/Icon_Clock")]),
            label("TimeText", "0.0s", (240, 60), (-170, 0), 40, "#5A3A1A"),
            node("LevelNextCDArrowImage", rect((50, 50), (0, 0)), [image("UI/Icon_Arrow_Up")]),
            label("LevelNextCDText", "0.0s", (240, 60), (170, 0), 40, "#83D632"),
        ]),
        node("ResourceListPanel", rect((780, 480), (0, -345)), [{"type": "RectMask2D"}], []),
        mat_item(),
        node("Image_Button_Levelup", rect((600, 130), (0, -660)), [], [
            button("Button", "UI/Btn_Green", (420, 120), (0, 0), [
                node("LevelUpCoin", rect((56, 56), (-140, 0)), [image("UI/coin")]),
                label("Text_Cost", "0", (280, 70), (30, 0), 44)]),
            node("DisableButtonCont", rect((420, 120), (0, 0)), [], [
                button("DisabledButton", "UI/Btn_Grey", (420, 120), (0, 0), [
                    label("Text_Unlock", "Burger_Unlock_Level", (400, 70), (0, 0), 32)]),
                button("NoCoinButton", "UI/Btn_Grey", (420, 120), (0, 0), [
                    node("NoCoinIcon", rect((56, 56), (-140, 0)), [image("UI/coin")]),
                    label("Text_NoCoin", "0", (280, 70), (30, 0), 44)], active=False),
            ], active=False),
            node("MaxPanel", rect((420, 120), (0, 0)), [image("UI/Btn_Orange")], [
                label("Text_Max", "Burger_Max", (400, 70), (0, 0), 40)], active=False),
        ]),
    ])
    return form("BurgerForm", "BurgerForm", [shadow(), frame], extra=popup_tweens())


def add_star_sprites(f):
    for c in f["components"]:
        if c["type"] == "BurgerForm":
            c["BurgerStarEnableImages"] = ["UI/Icon_Star"] * 8
            c["BurgerStarDisableImages"] = ["UI/Icon_Star_Grey"] * 8
    return f


# ---- LevelUpForm ----

def level_up_form():
    frame = node("Frame", rect((860, 1000), (0, 0)), [image("UI/Panel_Frame", raycast=True)] + frame_tweens(), [
        label("Title", "Title_LevelUp", (700, 90), (0, 400), 60, "#5A3A1A"),
        node("LevelBadgeOld", rect((180, 180), (-220, 180)), [image("UI/Level_Badge")], [
            label("OldLevel", "Level_LV", (200, 70), (0, 0), 46, "#1D3F6E")]),
        node("Arrow", rect((90, 90), (0, 180)), [image("UI/Icon_Arrow_Up")]),
        node("LevelBadgeNew", rect((180, 180), (220, 180)), [image("UI/Level_Badge")], [
            label("NewLevel", "Level_LV", (200, 70), (0, 0), 46, "#1D3F6E")]),
        label("RewardTitle", "LevelUp_Reward", (500, 60), (0, 10), 40, "#5A3A1A"),
        node("RewardPanel", rect((500, 110), (0, -90)), [image("UI/Panel_Resource")], [
            node("RewardCoin", rect((72, 72), (-180, 0)), [image("UI/coin")]),
            label("RewardText", "0", (340, 80), (40, 0), 52)]),
        button("AdButton", "UI/Btn_Orange", (420, 120), (0, -260), [
            node("AdIcon", rect((60, 60), (-150, 0)), [image("UI/Icon_Video")]),
            label("Text_Watch", "Button_Watch", (220, 60), (0, 0), 36),
            label("FacText", "x3", (100, 60), (150, 0), 40)]),
        button("CloseButton", "UI/Btn_Green", (360, 110), (0, -400), [
            label("Text_Collect", "Button_Collect", (320, 60), (0, 0), 36)],
            extra=[tween("Button_In", "Scale", [0, 0, 1], 0.3, isFrom=True, ease="OutBack", ignoreTimeScale=True)]),
    ])
    return form("LevelUpForm", "LevelUpForm", [shadow(), frame], extra=popup_tweens())


# ---- TipMessageForm ----

def tip_form():
    panel = node("TipPanel", rect((700, 150), (0, 200)), [image("UI/Panel_Tip"),
                                                          tween("Tips_In", "AnchorPos", [0, 160, 0], 1.2, isRelative=True,
                                                                ease="OutQuad", ignoreTimeScale=True)], [
        label("TextTip", "", (660, 120), (0, 0), 38),
        node("ImgCoin", rect((72, 72), (-120, 0)), [image("UI/coin")], active=False),
        node("ImgDiamond", rect((72, 64), (-120, 0)), [image("UI/diamond")], active=False),
        label("TextResource", "", (300, 80), (60, 0), 48),
    ])
    return form("TipMessageForm", "TipMessageForm", [panel])


# ---- LoadingForm ----

def loading_form():
    return form("LoadingForm", "LoadingForm", [
        node("Shadow", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), [image(color=[0.12, 0.08, 0.05, 1], raycast=True)]),
        label("Text_Loading", "Loading", (600, 90), (0, -200), 52),
        node("LoadingIcon", rect((160, 160), (0, 0)), [image("UI/Icon_Burger"),
                                                       tween("Spin", "Rotate", [0, 0, -360], 1.0, loops=-1, ease="Linear",
                                                             ignoreTimeScale=True, autoPlay=True)]),
    ], extra=[tween("Shadow_In", "Fade", 0, 0.3, isFrom=True, target="Shadow", ignoreTimeScale=True)])


def main():
    os.makedirs(OUT, exist_ok=True)
    forms = {"GameForm": game_form(), "BurgerForm": add_star_sprites(burger_form()), "LevelUpForm": level_up_form(),
             "TipMessageForm": tip_form(), "LoadingForm": loading_form()}
    for name, f in forms.items():
        with open(os.path.join(OUT, name + ".tresol"), "w") as fh:
            json.dump(f, fh, indent=1)
            fh.write("\n")


if __name__ == "__main__":
    main()
