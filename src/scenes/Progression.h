#pragma once
// The checkpoint's constructions in the order a run opens them, with their prices. Each name is the parent
// object of a construction pad and so the prefix of its saved keys: keep them distinct from every other
// saved object's name. Where each stands is in Layout.h.
namespace scenes::progression {

struct Site {
    const char* name;
    int price;
};

// The first lane's scanner: the starting cash pays it before any fee comes in.
inline constexpr Site kScannerStation{"ScannerStation1Construction", 20};
// Shown with the exchange area once the first confiscated goods are collected; paid with the first fee.
inline constexpr Site kContrabandExchange{"ContrabandExchangeConstruction", 20};
// Opened by the contraband exchange; paid with what the first boxes earned there.
inline constexpr Site kUpgradeStation{"UpgradeStationConstruction", 10};
inline constexpr Site kGoodsExchange{"GoodsExchangeConstruction", 30};
// From here on each opens the next, at prices that rise.
inline constexpr Site kCarLane2{"CarLane2Construction", 150};
inline constexpr Site kDonutShop{"DonutShopConstruction", 250};
inline constexpr Site kCarLane3{"CarLane3Construction", 400};
inline constexpr Site kShipLane{"ShipLaneConstruction", 800};
inline constexpr Site kTrainLane{"TrainLaneConstruction", 1500};

}  // namespace scenes::progression
