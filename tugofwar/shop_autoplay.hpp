#pragma once
// How the tug of war's autoplay spends its money between matches, as a sensible player would: a merge
// whenever a pair is there and affordable (a higher grade, and a slot freed), else a new member while
// a slot is free and affordable. Never a press that would only show the not-enough-money dialog.
namespace ft {

class AutoplayControls;

// Presses one purchase button on the start panel; false when nothing is worth buying now.
bool BuyBeforeTheMatch(AutoplayControls& controls);

}  // namespace ft
