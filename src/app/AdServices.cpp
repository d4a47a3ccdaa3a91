#include "app/AdServices.h"

#include "engine/Ads.h"
#include "engine/SceneManager.h"
#include "engine/simulated/SimulatedAds.h"

namespace app {

AdServices::AdServices(std::uint64_t seed) : ads_(std::make_unique<engine::SimulatedAds>(seed)) {
    ads_->ApplyEnvironment();
    // A video shows some of the town a player can build.
    ads_->art = {"Tree/Tree_12", "Tree/Tree_27", "Tree/Tree_41", "Tree/Tree_58", "Special/Special_105"};
    engine::Ads::Use(ads_.get(), ads_.get());
    engine::SceneManager::AddFrameService([ads = ads_.get()] { ads->Poll(); });
}

AdServices::~AdServices() {
    engine::Ads::Use(nullptr, nullptr);
}

void AdServices::AddTo(GameHooks& hooks) {
    hooks.ads = [ads = ads_.get()](const std::vector<std::string>& words, std::string& error) -> std::string {
        for (const auto& w : words) {
            if (!ads->SetMode(w)) {
                error =
                    "ads: unknown mode '" + w.substr(0, 30) +
                    "' (fill, nofill, normal, early, late, never, thread, second-finished, second-skipped, "
                    "second-failed, second-ready, second-none)";
                return {};
            }
        }
        return words.empty() ? ads->StateJson() : std::string{};
    };
}

} // namespace app
