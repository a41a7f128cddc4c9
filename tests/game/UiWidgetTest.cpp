// The small interface components: buttons, the dial, the pop-up, text fitting, pinch zoom, the buff
// icon and the floating number's return to its pool.
#include <cmath>

#include "Role/Buff/BuffInfo.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "UI/Widget/CircularProgressBar.h"
#include "UI/Widget/DownAndUpButton.h"
#include "UI/Widget/HideOnClickOutsize.h"
#include "UI/Widget/LongPressButton.h"
#include "UI/Widget/TextChildAdapter.h"
#include "UI/Widget/TwoFingerScale.h"
#include "UiFixture.h"
#include "View/AnimEffectEndDestroy.h"
#include "View/BuffUI.h"
#include "View/JumpText.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scene/UiBuild.h"

using engine::RectTransform;
using engine::Vector2;
using uifixture::UiFixture;

namespace {

// Exercises single widgets on plain boxes built on the main canvas, mostly through simulated
// pointer commands. SetUp first clears the battle interface, so that presses meet the boxes and
// not the game's own controls. Box makes a target that the pointer can hit, CentreOf turns it into
// a screen point, and Pointer sends the event. Frames must run between events where a test depends
// on a press being held or on press and release being separate, while the quick click test leaves
// that frame out on purpose.
class UiWidgetTest : public UiFixture {
  protected:
    void SetUp() override {
        // The base must open the game first, because Canvas and Teammate read objects that exist
        // only after that.
        UiFixture::SetUp();
        Canvas().HideAllBattleUI();
        Teammate().SetActive(false);
        Frames(1);
    }
    RectTransform* Box(const std::string& name, float x, float y, float w, float h) {
        RectTransform* r = UiBuild::Centered(*Ui().mainCanvas.Get(), name, x, y, w, h);
        // The Image is what the pointer hits. A bare rect would let the press through.
        r->gameObject()->AddComponent<engine::Image>();
        return r;
    }
    // Points are in screen pixels, not canvas units. The id keeps fingers apart: the pinch test
    // uses 0 and 1, and the others share the default -1.
    void Pointer(const char* kind, Vector2 p, int id = -1) {
        Run(std::string("pointer ") + kind + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
            std::to_string(id));
    }
    Vector2 CentreOf(RectTransform* r) { return r->ScreenRect().Center(); }
};

TEST_F(UiWidgetTest, PressButtonsFireOnDownUpAndEveryHeldFrame) {
    RectTransform* hold = Box("Hold", -600.0f, 0.0f, 300.0f, 200.0f);
    auto* longPress = hold->gameObject()->AddComponent<LongPressButton>();
    longPress->imagesToChange.emplace_back(hold->gameObject()->GetComponent<engine::Image>());
    int presses = 0;
    longPress->onPressed.AddListener([&] { ++presses; });
    Pointer("down", CentreOf(hold));
    Frames(10);
    // While held, the listed images are tinted to 200 of 255, about 0.78. The release must bring
    // them back to 1.
    EXPECT_FLOAT_EQ(hold->gameObject()->GetComponent<engine::Image>()->color.r, 200.0f / 255.0f);
    Pointer("up", CentreOf(hold));
    Frames(3);
    // One call for each of the ten held frames, counting the frame of the press. The three frames
    // after the release add none.
    EXPECT_EQ(presses, 10);
    EXPECT_FLOAT_EQ(hold->gameObject()->GetComponent<engine::Image>()->color.r, 1.0f);

    RectTransform* fire = Box("Fire", 600.0f, 0.0f, 300.0f, 200.0f);
    auto* downUp = fire->gameObject()->AddComponent<DownAndUpButton>();
    std::vector<std::string> events;
    downUp->onDown.AddListener([&] { events.push_back("down"); });
    downUp->onUp.AddListener([&] { events.push_back("up"); });
    downUp->imagesToChange.emplace_back(nullptr);  // missing entries are skipped
    Pointer("down", CentreOf(fire));
    Frames(5);
    Pointer("up", CentreOf(fire));
    Frames(1);
    // In contrast to the long press, five held frames add nothing here: one event for the press
    // and one for the release, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiWidgetTest, CircularDialTakesItsValueFromThePointer) {
    RectTransform* dial = Box("Dial", 0.0f, 0.0f, 400.0f, 400.0f);
    RectTransform* sector = UiBuild::Fill(*dial, "Sector");
    auto* sectorImage = sector->gameObject()->AddComponent<engine::Image>();
    // The sector covers the whole dial, so it must not take the pointer, or the press would meet
    // it instead of the dial.
    sectorImage->raycastTarget = false;
    auto* bar = dial->gameObject()->AddComponent<CircularProgressBar>();
    bar->foregroundSector = sectorImage;
    bar->minValue = 0.0f;
    bar->maxValue = 10.0f;
    bar->CalculateDimensions();
    float fired = -1.0f;
    bar->onValueChanged.AddListener([&](float v) { fired = v; });
    Vector2 above = CentreOf(dial) + Vector2{0.0f, -60.0f};  // screen y grows downwards
    Pointer("down", above);
    Frames(1);
    Pointer("up", above);
    Frames(1);
    // Straight up is a quarter turn from the start angle when going clockwise, so 0.25 of the
    // range 0 to 10 is 2.5. Counted the other way it is three quarters, 7.5.
    EXPECT_NEAR(bar->GetValue(), 2.5f, 0.01f);
    EXPECT_NEAR(sectorImage->fillAmount, 0.25f, 0.01f);
    bar->clockwise = false;
    bar->UpdateValueFromPosition(above);
    EXPECT_NEAR(bar->GetValue(), 7.5f, 0.01f);
    EXPECT_FALSE(sectorImage->fillClockwise);

    bar->SetValue(25.0f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 10.0f);
    // The listener gets the clamped value, 10, and not the 25 that was asked for.
    EXPECT_FLOAT_EQ(fired, 10.0f);
    bar->startAngle = 190.0f;
    bar->UpdateVisuals();
    // The fill can start only at quarter turns. 190 / 90 is about 2.1, which gives origin 2.
    EXPECT_EQ(sectorImage->fillOrigin, 2);

    // An empty range draws an empty fill, never NaN.
    bar->minValue = bar->maxValue = 5.0f;
    bar->SetValue(5.0f);
    // With both ends at 5 the fraction would be 0 / 0, so the fill has to be set to 0 without
    // dividing.
    EXPECT_FLOAT_EQ(sectorImage->fillAmount, 0.0f);
}

TEST_F(UiWidgetTest, PopUpHidesOnAPressOutsideItAndItsConnectedObjects) {
    RectTransform* popup = Box("PopUp", -500.0f, 0.0f, 400.0f, 400.0f);
    auto* hide = popup->gameObject()->AddComponent<HideOnClickOutsize>();
    RectTransform* connected = Box("Connected", 300.0f, 0.0f, 400.0f, 400.0f);
    // A child drawn beyond its parent: only the child is under the pointer.
    RectTransform* child = UiBuild::Centered(*connected, "Child", 0.0f, 260.0f, 100.0f, 60.0f);
    // The child spans 230 to 290 above its parent's centre, while the parent reaches only to 200.
    // A press on it therefore cannot also meet the parent.
    child->gameObject()->AddComponent<engine::Image>();
    hide->connectedObjects.emplace_back(connected->gameObject());
    // Press and release fall in different frames here, so the pop-up sees the press by itself. The
    // quick click test below covers both in one frame.
    auto press = [&](Vector2 at) {
        Pointer("down", at);
        Frames(1);
        Pointer("up", at);
        Frames(1);
    };
    press(CentreOf(popup));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    press(CentreOf(connected));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    press(CentreOf(child));  // a child of a connected object counts as outside
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    popup->gameObject()->SetActive(true);
    press({5.0f, 5.0f});
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// A quick click brings its press and release in one frame, as a mouse click in a window does.
TEST_F(UiWidgetTest, PopUpOpenedByAQuickClickStaysUntilALaterPressOutside) {
    RectTransform* popup = Box("PopUp", -500.0f, 0.0f, 400.0f, 400.0f);
    popup->gameObject()->AddComponent<HideOnClickOutsize>();
    popup->gameObject()->SetActive(false);
    RectTransform* opener = Box("Opener", 400.0f, 0.0f, 300.0f, 200.0f);
    // The button opens the pop-up on release, when the press of the same click has already landed
    // outside it. That earlier press must not count against the pop-up it opened.
    opener->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [popup] { popup->gameObject()->SetActive(true); });
    auto quickClick = [&](Vector2 at) {
        Pointer("down", at);
        Pointer("up", at);
        // The second frame gives a late close the chance to show, since the pop-up could open in
        // one frame and be hidden in the next.
        Frames(2);
    };
    quickClick(CentreOf(opener));
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the opening click closed it";
    quickClick(CentreOf(popup));
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a quick tap on it closed it";
    quickClick({5.0f, 5.0f});
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(UiWidgetTest, TextChildAdapterKeepsItsLimits) {
    RectTransform* box = Box("Fit", 0.0f, 0.0f, 100.0f, 100.0f);
    engine::Text* text = UiBuild::ChildLabel(*box, "Label", "短", 40);
    // Without wrapping the preferred width is that of the whole text on one line, which is what
    // the box is meant to follow.
    text->isWrap = false;
    auto* fit = box->gameObject()->AddComponent<TextChildAdapter>();
    fit->horizontal = true;
    fit->vertrical = false;
    fit->minX = 200.0f;
    fit->offsetX = 10.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(box->Size().x, 200.0f);
    text->text = "一段很长很长很长很长很长很长很长很长的文字";
    Frames(1);
    // The offset of 10 is added on both sides, hence 20. The earlier short label came out below
    // the minimum, so the box stayed at 200.
    EXPECT_FLOAT_EQ(box->Size().x, text->preferredWidth() + 20.0f);
    fit->maxX = 300.0f;
    Frames(1);
    // The text has not changed and still wants more than 300, so the upper limit cuts the width.
    EXPECT_FLOAT_EQ(box->Size().x, 300.0f);
}

TEST_F(UiWidgetTest, TwoFingersScaleBetweenHalfAndDouble) {
    RectTransform* map = Box("Map", 0.0f, 0.0f, 800.0f, 800.0f);
    map->gameObject()->AddComponent<TwoFingerScale>();
    Pointer("down", {600.0f, 360.0f}, 0);
    Pointer("down", {800.0f, 360.0f}, 1);
    Frames(1);
    Pointer("move", {550.0f, 360.0f}, 0);
    Pointer("move", {850.0f, 360.0f}, 1);
    Frames(1);
    // The fingers go from 200 to 300 pixels apart. The scale grows by 0.001 per pixel, so 1 + 100
    // * 0.001 = 1.1, and not by the ratio of the distances, which would give 1.5.
    EXPECT_NEAR(map->localScale.x, 1.1f, 1e-4f);
    Pointer("move", {0.0f, 360.0f}, 0);
    Pointer("move", {1440.0f, 360.0f}, 1);
    Frames(1);
    // Another 1140 pixels would add 1.14 and reach 2.24, so the upper limit of 2 applies.
    EXPECT_FLOAT_EQ(map->localScale.x, 2.0f);
}

TEST_F(UiWidgetTest, BuffShadeFillsAsTheBuffRunsOutAndNeverGoesNaN) {
    EXPECT_FLOAT_EQ(BuffUI::ShelterFill(10.0f, 10.0f), 0.0f);
    // The fill is the share already used up: 1 - 2.5 / 10 = 0.75. With 15 left of 10 it would be
    // -0.5 and is held at 0, and a zero duration gives 0 instead of 0 / 0.
    EXPECT_FLOAT_EQ(BuffUI::ShelterFill(10.0f, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(BuffUI::ShelterFill(10.0f, 15.0f), 0.0f);
    EXPECT_FLOAT_EQ(BuffUI::ShelterFill(0.0f, 0.0f), 0.0f);

    engine::GameObject* icon =
        app->GetScene().Instantiate("Prefabs/BattleUI/BuffUI", Ui().mainCanvas->gameObject()->transform());
    auto* buff = icon->GetComponent<BuffUI>();
    BuffConfig forever;
    forever.isForever = true;
    forever.buffIcon = "Images/Buff/bleeding";
    BuffInfo info;
    info.buffConfig = &forever;
    buff->Init(&info);
    EXPECT_EQ(buff->buffIcon->sprite, "Images/Buff/bleeding");
    EXPECT_FALSE(buff->shelter->gameObject()->activeSelf());
    BuffConfig timed;
    timed.duration = 0.0f;
    info.buffConfig = &timed;
    // The same icon is set up a second time, so the shade hidden for the endless buff has to be
    // switched on again.
    buff->Init(&info);
    Frames(1);
    EXPECT_TRUE(buff->shelter->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(buff->shelter->fillAmount, 0.0f);
}

TEST_F(UiWidgetTest, FloatingNumberGoesBackToItsPoolWhenItsAnimationEnds) {
    // The pool service is not part of the fixture's scene, so the test adds it before asking for a
    // number.
    auto* pools = AddService<ObjectPoolManager>(*app->GetScene().CreateObject("ObjectPoolManager"));
    engine::GameObject* number = pools->GetJumpText();
    ASSERT_NE(number, nullptr);
    number->GetComponent<JumpText>()->SetText("-35", 0xFF4040FFu, {2.0f, 3.0f, 0.0f});
    auto* text = engine::RectTransform::Of(number)->Find("Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "-35");
    // The colour is packed as red, green, blue, alpha from the highest byte down. Green is 0x40,
    // which is 64 of 255.
    EXPECT_FLOAT_EQ(text->color.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(number->transform()->position().x, 2.0f);
    auto* end = number->GetComponent<AnimEffectEndDestroy>();
    ASSERT_TRUE(end->animator);
    Frames(40);  // 0.8 s clip at 60 frames per second: 48 frames
    EXPECT_TRUE(number->activeSelf());
    EXPECT_FALSE(end->isAnimationFinished);
    Frames(10);
    EXPECT_FALSE(number->activeSelf());
    // A returned number is also moved away, to x = 100, and not only switched off.
    EXPECT_FLOAT_EQ(number->transform()->position().x, 100.0f);
    // Handed out again (after the pool's delay) it starts over.
    Frames(70);
    engine::GameObject* again = pools->GetJumpText();
    // Getting the same object back proves that it was pooled and not destroyed. Its finished flag
    // must be cleared, or the reused number would count as already done.
    EXPECT_EQ(again, number);
    EXPECT_FALSE(again->GetComponent<AnimEffectEndDestroy>()->isAnimationFinished);
}

}  // namespace
