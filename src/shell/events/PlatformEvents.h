#pragma once
// Events of the settings form and the store bridge.
#include <string>

#include "platform/framework/GameEventArgs.h"

namespace Tovaro {

class LangItemEvent final : public Framework::GameEventArgsOf<LangItemEvent> {};

class ProductBoughtArgs final : public Framework::GameEventArgsOf<ProductBoughtArgs> {
public:
    std::string EventData;
    bool Success = false;
};

class ProductRestoreArgs final : public Framework::GameEventArgsOf<ProductRestoreArgs> {
public:
    std::string ProductId;
};

} // namespace Tovaro
