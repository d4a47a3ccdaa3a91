#pragma once
// Test panel for the Korean amount text: shows BigData in Korean units; holding S adds 100 000 000
// each frame and stores the amount under "SAVE_GET_MONEY".
#include "engine/Component.h"
#include "state/BigNumber.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

class BigIntegerCtrl_kr final : public engine::Component {
public:
    static constexpr const char* kSaveKey = "SAVE_GET_MONEY";
    std::int64_t BigData = 0; // scene
    engine::Text* MyText = nullptr;

    static std::string ToStringKR(const BigNumber& value);
    void BtnPlus();
    void BtnMinus();

protected:
    void Start() override;
    void Update() override;

private:
    void Step(std::int64_t delta);
};
