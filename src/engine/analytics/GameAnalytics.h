#pragma once
// The game-analytics service, as the game reports to it. The program may install a real back end; the
// default does nothing.
#include <memory>
#include <string>

namespace eng {

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void DesignEvent(const std::string& id) = 0;
    virtual void DesignEvent(const std::string& id, double value) = 0;

    static GameAnalytics& Current();
    // nullptr puts the silent service back.
    static void SetCurrent(std::shared_ptr<GameAnalytics> service);
};

}  // namespace eng
