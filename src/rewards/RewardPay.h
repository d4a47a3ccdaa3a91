#pragma once
// Rewards that add to the stored diamonds and tickets. Amounts add with saturation, so a save near
// the top never wraps to a negative count; a payment and the marks that go with it are written as
// one batch by the caller. Writes go to the store directly, so a reward can still be settled while
// its scene is being taken down.
namespace rewards {

int SaturatedAdd(int value, int amount);
void PayDia(int amount);
void PayTicket(int amount);

} // namespace rewards
