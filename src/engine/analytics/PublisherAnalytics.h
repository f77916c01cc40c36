#pragma once
// The publisher's analytics service, as the game reports to it. The program may install a real back end;
// the default does nothing.
#include <memory>
#include <string>

namespace eng {

class PublisherAnalytics {
public:
    virtual ~PublisherAnalytics() = default;
    virtual void GameplayStarted() = 0;
    virtual void TutorialStepStarted(int step) = 0;
    virtual void TutorialStepCompleted() = 0;
    virtual void Progression(const std::string& status, const std::string& name, int score) = 0;

    static PublisherAnalytics& Current();
    // nullptr puts the silent service back.
    static void SetCurrent(std::shared_ptr<PublisherAnalytics> service);
};

}  // namespace eng
