/*
 * Fills a product row from three columns: the integer id, the product id text and a float price.
 */
#include "data/DRIAP.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRIAP::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Text(2, "ProductId", m_ProductId)
        && r.Float(3, "Price", m_Price);
}

} // namespace Tovaro
