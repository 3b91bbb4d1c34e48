#pragma once
// Price upgrade steps, one per scene and level.
#include "data/UpgradeStepRow.h"

namespace Tovaro {

class DRPriceUpgrade : public UpgradeStepRow {
public:
    float PriceFactor() const { return m_PriceFactor; }
    float GoldenBurger() const { return m_GoldenBurger; }

protected:
    bool ParseFactors(DataRowReader& r) override { return r.Float(5, "PriceFactor", m_PriceFactor) && r.Float(6, "GoldenBurger", m_GoldenBurger); }

private:
    float m_PriceFactor = 0.0f;
    float m_GoldenBurger = 0.0f;
};

} // namespace Tovaro
