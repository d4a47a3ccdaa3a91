/*
 * Start loads the stored amount text, with "0" as the default, and shows it in unit notation;
 * SaveMoney writes that text back.
 */
#include "state/TEST_01.h"

#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/BigIntegerCtrl_kr.h"

void TEST_01::Start() {
    BigDatastr = engine::PlayerPrefs::GetString(BigIntegerCtrl_kr::kSaveKey, "0");
    if (MyText) MyText->text = BigIntegerCtrl_global::Get().ChangeMoney(BigDatastr);
}

void TEST_01::SaveMoney() {
    engine::PlayerPrefs::SetString(BigIntegerCtrl_kr::kSaveKey, BigDatastr);
}
