// Laid out for the 2880 x 1440 reference canvas. The view's root takes no pointer, so the screen under
// the entry button stays the screen the player is on; the open panel covers it.
#include "scene/DeveloperView.h"

#include <functional>
#include <string>
#include <vector>

#include "Test/TestManager.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UISound.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using namespace engine;

namespace developerView {

namespace {

// The box must hold the button grid. Three columns end at 60 + 3 * 580 + 2 * 50 = 1900 of 2000,
// and the four rows needed for eleven buttons end at 320 + 4 * 120 + 3 * 50 = 950 of 1020. A fifth
// row would end at 1120, outside the box.
constexpr float kBoxWidth = 2000.0f;
constexpr float kBoxHeight = 1020.0f;
constexpr float kButtonWidth = 580.0f;
constexpr float kButtonHeight = 120.0f;
constexpr int kColumns = 3;

// The field's number; a tip and nothing when it holds none.
std::function<void()> WithNumber(Ref<InputField> field, std::function<void(int)> command) {
    // Field and command are captured by value because the callback outlives this call. The text is
    // read at each press, not when the button is built.
    return [field, command] {
        InputField* input = field.Get();
        // A field that no longer exists takes the same path as text that is not a number: the
        // command does not run.
        std::optional<int> number = input ? TestManager::ParseNumber(input->text()) : std::nullopt;
        if (!number) {
            if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip("请输入数字", 1.5f);
            return;
        }
        command(*number);
    };
}

}  // namespace

void Build(RectTransform& canvasRoot, TestManager& commands) {
    // Holds the entry button alone and has no image of its own.
    RectTransform* view = UiBuild::Fill(canvasRoot, kViewName);
    // At the top edge left of the centre: clear of the menu's bar, the raid's buttons and the stick.
    RectTransform* entry = UiBuild::Node(*view, kEntryName, {0.5f, 1.0f}, -200.0f, 0.0f, 150.0f, 70.0f);
    UiBuild::Paint(*entry, Color::FromBytes(120, 60, 140, 220), true);
    UiBuild::ChildLabel(*entry, "Text", "测试", 40);
    auto* entryButton = entry->gameObject()->AddComponent<Button>();
    entry->gameObject()->AddComponent<UISound>(UISoundType::Click);

    // Beside the view, not in it: open, it is a screen of its own in front of the rest.
    RectTransform* panel = UiBuild::Fill(canvasRoot, kPanelName);
    UiBuild::Paint(*panel, UiPalette::Shade(), true);
    RectTransform* box = UiBuild::Centered(*panel, "Box", 0.0f, 0.0f, kBoxWidth, kBoxHeight);
    UiBuild::Paint(*box, UiPalette::Panel(), true);
    UiBuild::LabelAt(*box, "TitleText", "开发者命令", 56, 40.0f, 10.0f, 800.0f, 110.0f, TextAlign::MiddleLeft,
                     UiPalette::Title());
    // The callbacks hold a Ref instead of a raw pointer, so a press after the panel is destroyed
    // finds null and does nothing.
    Ref<GameObject> panelRef(panel->gameObject());
    Button* close = UiBuild::ButtonAt(
        *box, "CloseBtn", "关闭", kBoxWidth - 210.0f, 20.0f, 170.0f, 90.0f, UiPalette::Red(),
        [panelRef] {
            if (GameObject* p = panelRef.Get()) p->SetActive(false);
        },
        UISoundType::Click, 44);
    // The back key goes through the close button, so both ways of closing run the same callback.
    panel->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(close);
    // Flips the panel's own active flag. The panel starts hidden, so the first press opens it.
    entryButton->onClick.AddListener([panelRef] {
        if (GameObject* p = panelRef.Get()) p->SetActive(!p->activeSelf());
    });

    UiBuild::LabelAt(*box, "InputLabel", "物品ID或分数", 44, 60.0f, 150.0f, 400.0f, 110.0f);
    RectTransform* input = UiBuild::TopLeft(*box, "IdOrScoreInput", 460.0f, 150.0f, 700.0f, 110.0f);
    UiBuild::Paint(*input, Color::FromBytes(14, 16, 20), true);
    Text* inputText = UiBuild::ChildLabel(*input, "Text", "", 48, TextAlign::MiddleLeft);
    auto* field = input->gameObject()->AddComponent<InputField>();
    field->textComponent = inputText->rectTransform();
    // Nine digits reach 999999999 at most, which fits a 32-bit int; ten digits could exceed its
    // limit of 2147483647.
    field->characterLimit = 9;
    Ref<InputField> fieldRef(field);

    Ref<TestManager> self(&commands);
    // Turns a member function without arguments into a button callback. It looks the TestManager
    // up through the Ref at each press, so a button left behind by a destroyed manager does
    // nothing.
    auto run = [self](void (TestManager::*command)()) {
        return std::function<void()>([self, command] {
            if (TestManager* t = self.Get()) (t->*command)();
        });
    };
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> onClick;
    };
    // The list order sets the place in the grid. Commands that take a number go through WithNumber
    // with a lambda of their own, since run accepts member functions without parameters only.
    const std::vector<Entry> entries = {
        {"TestConfirmDialogBtn", "测试对话框", run(&TestManager::TestConfirmDialog)},
        {"TestBuffBtn", "加全部状态", run(&TestManager::TestBuff)},
        {"UltraHighHpBtn", "玩家超高血量", run(&TestManager::UltraHighHp)},
        {"EnemyUltraHighHpBtn", "敌人超高血量", run(&TestManager::EnemyUltraHighHp)},
        {"KillAllEnemyBtn", "消灭全部敌人", run(&TestManager::KillAllEnemy)},
        {"PrintNotBringOutItemIdListBtn", "打印未带出物品", run(&TestManager::PrintNotBringOutItemIdList)},
        {"TestBossBtn", "测试首领", run(&TestManager::TestBoss)},
        {"TestBossArmor0Btn", "敌人护甲清零", run(&TestManager::TestBossArmor0)},
        {"AddItemToWarehouseBtn", "物品加入仓库",
         WithNumber(fieldRef,
                    [self](int id) {
                        if (TestManager* t = self.Get()) t->AddItemToWarehouse(id);
                    })},
        {"AddTierScoreBtn", "增加段位分",
         WithNumber(fieldRef,
                    [self](int score) {
                        if (TestManager* t = self.Get()) t->AddTierScore(score);
                    })},
        {"EnterNewHandTutorialBtn", "重进新手教程", run(&TestManager::EnterNewHandTutorial)},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        // The remainder gives the column and the whole division below gives the row. Entry 4 lands
        // in column 1, row 1: x = 60 + 630 = 690 and y = 320 + 170 = 490.
        float x = 60.0f + static_cast<float>(i % kColumns) * (kButtonWidth + 50.0f);
        // The division happens on integers before the cast. Dividing as floats would shift each
        // button down by a third of a row from the one before it.
        float y = 320.0f + static_cast<float>(i / kColumns) * (kButtonHeight + 50.0f);
        UiBuild::ButtonAt(*box, entries[i].name, entries[i].caption, x, y, kButtonWidth, kButtonHeight,
                          UiPalette::Blue(), entries[i].onClick, UISoundType::Click, 44);
    }
    // Hidden once everything is built, so the game starts with the panel closed.
    panel->gameObject()->SetActive(false);
}

}  // namespace developerView
