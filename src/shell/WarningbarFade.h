#pragma once
// Takes the warning bar off the screen again: it stays fully visible for `showSeconds`, fades over
// `fadeSeconds` and then hides itself. Sits on the bar; every new warning restarts it.
#include "engine/Component.h"

class WarningbarFade final : public engine::Component {
public:
    float showSeconds = 1.6f;
    float fadeSeconds = 0.4f;

    void Restart();
    float elapsed() const { return elapsed_; }

protected:
    void OnEnable() override { Restart(); }
    void OnDisable() override;
    void Update() override;

private:
    float elapsed_ = 0;
};
