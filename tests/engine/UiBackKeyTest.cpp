// The back key (Escape, a phone's back button): the dialog or panel in front runs its own close, a
// front one without a close shown swallows the key, and a text being typed keeps Escape for itself.
#include "UiTestSupport.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

using namespace engine;
using uitest::Journal;
using uitest::Recorder;
using uitest::UiTest;

namespace {

class BackKeyTest : public UiTest {
  protected:
    // A panel with a close button that notes its clicks (the button's own and every other handler).
    BackKeyTarget* Panel(RectTransform& parent, const std::string& name, bool hasClose = true) {
        RectTransform* panel = Box(parent, name, 400.0f, 300.0f, 300.0f, 200.0f);
        auto* target = panel->gameObject()->AddComponent<BackKeyTarget>();
        if (!hasClose) return target;
        RectTransform* close = Box(*panel, name + "Close", 500.0f, 220.0f, 40.0f, 40.0f);
        auto* button = close->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { journal.push_back(name + ".Closed"); });
        close->gameObject()->AddComponent<Recorder>(&journal, kPointerClick);
        target->closeButtons.emplace_back(button);
        return target;
    }
    void Escape() {
        Input::QueueKey("Escape", true);
        Input::QueueKey("Escape", false, 1);
        Frame(2);
    }
    Journal journal;
};

}  // namespace

TEST_F(BackKeyTest, TheFrontPanelRunsItsCloseAndNothingBelowIt) {
    BackKeyTarget* menu = Panel(Root(), "Menu");
    BackKeyTarget* mail = Panel(*RectTransform::Of(menu->gameObject()), "Mail");
    BackKeyTarget* tip = Panel(topCanvas->Root(), "Tip");
    EXPECT_EQ(Ui().TopmostBackKeyTarget(), tip) << "the canvas drawn last is in front";

    Escape();
    EXPECT_EQ(journal, (Journal{"Tip.Closed", "TipClose.Click"}));
    tip->gameObject()->SetActive(false);
    journal.clear();
    Escape();
    EXPECT_EQ(journal, (Journal{"Mail.Closed", "MailClose.Click"})) << "a child is drawn over its parent";

    // A hidden or locked close does not run, and the panel still takes the key.
    journal.clear();
    mail->closeButtons[0]->gameObject()->SetActive(false);
    Escape();
    menu->closeButtons[0]->interactable = false;
    mail->gameObject()->SetActive(false);
    Escape();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Ui().Back());

    // Behind a dialog that has no close, the key does nothing at all.
    menu->closeButtons[0]->interactable = true;
    Panel(Root(), "Question", false);
    Escape();
    EXPECT_TRUE(journal.empty());
}

TEST_F(BackKeyTest, APopUpHidesItselfAndTypingKeepsEscape) {
    BackKeyTarget* menu = Panel(Root(), "Menu");
    BackKeyTarget* info = Panel(Root(), "Info", false);
    info->isHiddenByBackKey = true;
    Escape();
    EXPECT_FALSE(info->gameObject()->activeSelf());
    EXPECT_TRUE(journal.empty());

    RectTransform* field =
        Box(*RectTransform::Of(menu->gameObject()), "Field", 300.0f, 300.0f, 100.0f, 40.0f);
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->ActivateInputField();
    Frame();
    Escape();
    EXPECT_FALSE(input->isFocused()) << "Escape ends the edit";
    EXPECT_TRUE(journal.empty()) << "and closes nothing";
    Escape();
    EXPECT_EQ(journal, (Journal{"Menu.Closed", "MenuClose.Click"}));
}
