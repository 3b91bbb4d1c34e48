/*
 * Holds one part of a customer's look with its category, sex, scene and images.
 */
#pragma once
// Parts of customer looks.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRParts : public Framework::DataRowBase {
public:
    // The values jump from 9 to 100, so they do not fit as indexes into a dense array.
    enum class CustomerPartCategory : int {
        Hair = 1, Face = 2, EyeBrow = 3, Eye = 4, Mouth = 5, ShortBody = 6, TallBody = 7,
        Clothes = 8, Trousers = 9, Neckless = 100, HeadWear = 101, Glass = 102,
    };

    int Id() const override { return m_Id; }
    // Given as an int, not as CustomerPartCategory; the row does not check that it matches an enum
    // value.
    int PartCategory() const { return m_PartCategory; }
    int Sex() const { return m_Sex; }
    int SceneId() const { return m_SceneId; }
    const std::string& Image() const { return m_Image; }
    // Parsed from the same column as Image.
    const std::string& SecondImage() const { return m_SecondImage; }
    const std::string& ChangedImage() const { return m_ChangedImage; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_PartCategory = 0;
    int m_Sex = 0;
    int m_SceneId = 0;
    std::string m_Image;
    std::string m_SecondImage;
    std::string m_ChangedImage;
};

} // namespace Tovaro
