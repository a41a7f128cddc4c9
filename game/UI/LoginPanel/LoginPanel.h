// The first screen: the local login, and the store login, tried silently whenever the panel renders.
// Its buttons wait while a login is under way.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBehaviour.h"

class LoginPanel : public engine::ComponentOf<LoginPanel, engine::UiBehaviour> {
  public:
    engine::Ref<engine::Button> localLoginBtn;
    engine::Ref<engine::Button> storeLoginBtn;

    void RenderLoginPanel();
    void OnClickLocalLoginBtn();
    void OnClickStoreLoginBtn();
    void Update() override;

  private:
    void RefreshButtons();
};
