#pragma once
// Test panel for the alphabetic amount text: shows the stored "SAVE_GET_MONEY" amount in units.
#include "engine/Component.h"

#include <string>

namespace engine {
class Text;
class InputField;
} // namespace engine

class TEST_01 final : public engine::Component {
public:
    std::string BigDatastr;
    engine::Text* MyText = nullptr;
    engine::InputField* inputTarget = nullptr;

    void SaveMoney();

protected:
    void Start() override;
};
