/*
 * Answers true for a marker with a non-empty tip, whether or not a UIManager exists to float it.
 */
#include "UI/MainCanvas/ComingSoonTip.h"

#include "UI/MainCanvas/UIManager.h"

bool ComingSoonTip::TellIfComingSoon(const engine::GameObject* screen) {
    auto* marker = screen ? screen->GetComponent<ComingSoonTip>() : nullptr;
    if (!marker || marker->tip.empty()) return false;
    if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip(marker->tip, 1.5f);
    return true;
}
