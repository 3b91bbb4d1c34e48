#pragma once
// A row that names one asset by id (entities, music tracks): the Id column and the asset
// name in column 3.
#include <string>
#include <string_view>

#include "data/DataRowReader.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class AssetNameRow : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override {
        DataRowReader r(dataRowString, error);
        return r.Int(1, "Id", m_Id) && r.Text(3, "AssetName", m_AssetName);
    }

private:
    int m_Id = 0;
    std::string m_AssetName;
};

} // namespace Tovaro
