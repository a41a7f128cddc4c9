// The new-player tutorial: the done flag, the fresh profile with its starting kit, the seven training
// videos with their lock and countdown, the breathing next button, the end notice that starts a
// normal raid with the teammate, the skip confirmation and the completion.
#pragma once

#include <string>
#include <vector>

#include "Tools/Frame/SceneSingleton.h"
#include "Tools/Structure/FakeDict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TutorialManager : public engine::ComponentOf<TutorialManager, SceneSingleton<TutorialManager>> {
  public:
    static constexpr const char* isDoneNewHandTutorKey = "isDoneNewHandTutor";
    static constexpr float videoForceViewTime = 5.0f;
    static constexpr float nextVideoWait = 5.0f;
    static constexpr int64_t startSilverCoin = 500000;
    static constexpr float endNoticeContentWidth = 918.0f;
    static constexpr const char* healLessonTitle = "治疗";
    static constexpr int healLessonBuffId = 3;

    bool isNewHand = false;
    bool isInTutorial = false;
    // Set on the scene.
    engine::Ref<engine::GameObject> skipTutorialBtn;
    engine::Ref<engine::Text> nextVideoText;
    engine::Ref<engine::GameObject> videoBtnLayout;
    engine::Ref<engine::Button> currentVideoButton;
    // Its label is the text of its child "Text".
    engine::Ref<engine::Button> nextVideoButton;
    int videoIndex = 0;
    float nextVideoTime = nextVideoWait;
    bool isHurtMainPlayer = false;
    // Title and video resource of each lesson, in order.
    static const std::vector<KeyAndValue<std::string, std::string>>& TitleAndVideoPaths();
    engine::RoutineHandle nextVideoRoutine;
    engine::RoutineHandle breathRoutine;

    // Login: true for a new player, whose profile is then replaced by the fresh one and saved.
    bool CheckIsNewHand();
    void StartTutorial();
    void PlayTutorialVideo(float forceViewTime);
    void StartNextVideoRoutine();
    void StopNextVideoRoutine();
    void PlayNextVideo();
    void CompleteAllVideo();
    void OnClickCurrentVideoBtn();
    void OnClickNextVideoBtn();
    void OnClickSkipTutorialBtn();
    void CompleteTrainingRoomTutorial();
    void CompleteNewHandTutorial();
    // The tutorial raid's settlement was booked: the tutorial counts as done from here, so leaving the
    // game on that settlement screen keeps the raid's finds at the next login. Nothing outside the
    // tutorial raid.
    void OnTutorialRaidSettled();

    // The set-up of a new player: fresh records, empty slots and grids, the coins and the kit.
    static void ResetNewHandProfile();
    // The starting kit placed into the live grids and slots; what does not fit its grid goes to the
    // warehouse.
    static void GiveStartingKit();

  private:
    void AfterConfirmVideo();
    void ShowNextVideoButton(const std::string& label);
    engine::Routine NextVideoCountdown();
    engine::Routine BreathRectTransform(engine::Ref<engine::GameObject> target);
    void RestartBreath();
    void SetNextVideoText(const std::string& text);
};
