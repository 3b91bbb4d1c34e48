#pragma once
// Events of a burger's life: made, sold, credited, upgraded.
#include "economy/BigInteger.h"
#include "platform/framework/GameEventArgs.h"

namespace Tovaro {

class DRBurger;

// A plate reached its customer; the main procedure settles the sale.
class BurgerCheckOutEvent final : public Framework::GameEventArgsOf<BurgerCheckOutEvent> {
public:
    const DRBurger* Burger = nullptr;
    bool IsGolden = false;
};

// Coins credited for a sale.
class BurgerOutEvent final : public Framework::GameEventArgsOf<BurgerOutEvent> {
public:
    BigInteger AddedCoin;
};

// A plate's burger has been pressed together.
class BurgerDoneEvent final : public Framework::GameEventArgsOf<BurgerDoneEvent> {
public:
    const Tovaro::DRBurger* DRBurger = nullptr;
    bool IsGolden = false;
};

class BurgerUpgradeEvent final : public Framework::GameEventArgsOf<BurgerUpgradeEvent> {
public:
    int BurgerId = 0;
};

} // namespace Tovaro
