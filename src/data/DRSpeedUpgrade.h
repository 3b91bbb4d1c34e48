/*
 * Extends the shared upgrade step with a conveyor factor and a burger space factor.
 */
#pragma once
// Speed upgrade steps, one per scene and level.
#include "data/UpgradeStepRow.h"

namespace Tovaro {

class DRSpeedUpgrade : public UpgradeStepRow {
public:
    float ConveyorSpeedFactor() const { return m_ConveyorSpeedFactor; }
    int BurgerSpaceFactor() const { return m_BurgerSpaceFactor; }

protected:
    // Reads column 5 before column 6 and skips the second if the first fails.
    bool ParseFactors(DataRowReader& r) override { return r.Float(5, "ConveyorSpeedFactor", m_ConveyorSpeedFactor) && r.Int(6, "BurgerSpaceFactor", m_BurgerSpaceFactor); }

private:
    float m_ConveyorSpeedFactor = 0.0f;
    int m_BurgerSpaceFactor = 0;
};

} // namespace Tovaro
