#pragma once
#include <string_view>

#include "engine/core/World.hpp"

namespace dw {

class Text;

// The gem counter (on an object tagged "DemoSceneController"): shows the
// stored gem balance, which watched rewarded videos pay into, and offers
// the interstitial and the rewarded video to buttons.
class DemoSceneController : public Behaviour {
public:
    static constexpr std::string_view kGems = "NumberOfGems";
    static constexpr std::string_view kLaunched = "HasLauncedBefore";  // "Yes" once the balance was set up

    Ref<Text> gemsNumberText;

    static void Reflect(TypeBuilder<DemoSceneController>& t);

    void Start() override;

    void showInterstitial();
    void showRewardedVideo();
    void updateNumberOfGemsUITexts();

    // The stored gem balance ("NumberOfGems", 0 when missing).
    static int NumberOfGems();
    static void NumberOfGems(int gems);
    // Credits gems against the stored balance itself, so another copy of the game's credit also counts.
    static void AddGems(int gems);
};

}  // namespace dw
