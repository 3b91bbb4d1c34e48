/*
 * Adds two customer values to the shared upgrade step and reads them in its ParseFactors override.
 */
#pragma once
// Customer upgrade steps, one per scene and level.
#include "data/UpgradeStepRow.h"

namespace Tovaro {

class DRCustomerUpgrade : public UpgradeStepRow {
public:
    float IdleCustomerFactor() const { return m_IdleCustomerFactor; }
    int CustomerSpace() const { return m_CustomerSpace; }

protected:
    // Covers columns 5 and 6 only; if column 5 fails, CustomerSpace is left untouched.
    bool ParseFactors(DataRowReader& r) override { return r.Float(5, "IdleCustomerFactor", m_IdleCustomerFactor) && r.Int(6, "CustomerSpace", m_CustomerSpace); }

private:
    float m_IdleCustomerFactor = 0.0f;
    int m_CustomerSpace = 0;
};

} // namespace Tovaro
