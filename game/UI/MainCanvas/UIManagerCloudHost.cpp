/*
 * Forwards the game-server client's messages to UIManager and a successful login to GameManager.
 * When the singleton needed is absent, the call does nothing and logs nothing.
 */
#include "UI/MainCanvas/UIManagerCloudHost.h"

#include "Raid/GameManager.h"
#include "UI/MainCanvas/UIManager.h"

void UIManagerCloudHost::ShowTip(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip(text, 1.5f);
}

// Server text takes the plain route, so markup in it is displayed, not applied as ShowUpTip may
// do.
void UIManagerCloudHost::ShowServerTip(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPlainUpTip(text, 1.5f);
}

void UIManagerCloudHost::ShowNotice(const std::string& title, const std::string& description) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowNoticeDialog(title, description, "确认", nullptr, false, nullptr, 918.0f);
}

void UIManagerCloudHost::OnSuccessLogin() {
    if (GameManager* game = GameManager::Instance()) game->OnSuccessLogin();
}
