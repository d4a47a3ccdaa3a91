/*
 * Each click reads both amounts from the store and writes the new gold straight back.
 */
#include "state/ClickButton.h"

#include "state/DataController.h"

void ClickButton::OnClick() {
    DataController& data = DataController::Instance();
    data.gold(data.gold() + data.goldPerClick());
}
