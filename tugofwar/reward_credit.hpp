#pragma once
// A collected match reward is owed until every coin of it is in the money account. The amount still
// owed is stored beside the money, and each payment moves coins from one to the other in one batch:
// a kill at any moment loses nothing already shown and pays nothing twice, and whatever is left lands
// at the next start of the money account.
#include <cstdint>

namespace ft::RewardCredit {

// Adds a collected reward to what is owed (held within 32 bits).
void Open(int32_t reward);
// What is owed still.
int32_t Pending();
// Pays up to `amount` of what is owed into the money account; returns what it paid.
int32_t Pay(int32_t amount);
// Pays everything owed.
int32_t PayAll();

}  // namespace ft::RewardCredit
