/*
 * Holds what the table says about one restaurant: its price and level, its images and colors, and
 * the numbers for unlocking by diamonds or ads. ParseDataRow fills the members and the getters
 * return them as they are; the row decides nothing about unlocking itself.
 */
#pragma once
// One row per restaurant ("scene").
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRScene : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int Level() const { return m_Level; }
    const BigInteger& Price() const { return m_Price; }
    int BackgroundId() const { return m_BackgroundId; }
    const std::string& PlateImage() const { return m_PlateImage; }
    const std::string& FlagImage() const { return m_FlagImage; }
    const std::string& Name() const { return m_Name; }
    int DiamondUnlockLevel() const { return m_DiamondUnlockLevel; }
    // Text, unlike AdUnlockTimes, so a caller that needs amounts has to parse it.
    const std::string& DiamondUnlockCost() const { return m_DiamondUnlockCost; }
    int AdUnlockLevel() const { return m_AdUnlockLevel; }
    int AdUnlockTimes() const { return m_AdUnlockTimes; }
    int BurgerDiamondReward() const { return m_BurgerDiamondReward; }
    const std::string& BackgroundImage() const { return m_BackgroundImage; }
    // The color stays in the table's text form; turning it into a color value is up to the reader.
    const std::string& ShadingColor() const { return m_ShadingColor; }
    const std::string& LabelColor() const { return m_LabelColor; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_Level = 0;
    BigInteger m_Price;
    // Column 6, though declared ahead of PlateImage and FlagImage, which are columns 4 and 5.
    int m_BackgroundId = 0;
    std::string m_PlateImage;
    std::string m_FlagImage;
    std::string m_Name;
    int m_DiamondUnlockLevel = 0;
    std::string m_DiamondUnlockCost;
    int m_AdUnlockLevel = 0;
    int m_AdUnlockTimes = 0;
    int m_BurgerDiamondReward = 0;
    std::string m_BackgroundImage;
    std::string m_ShadingColor;
    std::string m_LabelColor;
};

} // namespace Tovaro
