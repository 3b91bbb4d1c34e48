/*
 * Fills a burger row from one line of table text, reading columns 1 to 16 in order through a
 * DataRowReader.
 */
#include "data/DRBurger.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRBurger::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // The && chain stops at the first read that returns false. Columns before it then already hold
    // the new values while later ones keep what they had, so a row must not be used after a failed
    // parse.
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "NeedPlayerLevel", m_NeedPlayerLevel)
        && r.Int(3, "SceneId", m_SceneId)
        && r.Text(4, "Name", m_Name)
        && r.IntList(5, "MaterailIds", m_MaterailIds)
        && r.Int(6, "MaxLevel", m_MaxLevel)
        && r.IntList(7, "TimeRelLevel", m_TimeRelLevel)
        && r.FloatList(8, "MakingTime", m_MakingTime)
        && r.Int(9, "IsAdvBurger", m_IsAdvBurger)
        && r.Text(10, "LevelPhase", m_LevelPhase)
        && r.Big(11, "RevenueBase", m_RevenueBase)
        && r.Big(12, "RevenueAdd", m_RevenueAdd)
        && r.Text(13, "AddValue", m_AddValue)
        && r.Big(14, "FeeBase", m_FeeBase)
        && r.Float(15, "FeePower", m_FeePower)
        && r.Int(16, "FeeCalculate", m_FeeCalculate);
}

} // namespace Tovaro
