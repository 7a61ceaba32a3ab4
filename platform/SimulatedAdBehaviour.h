#pragma once

namespace platform {

// How a rewarded video of the simulated SDK goes: earn = rewarded then closed; end = ended without a
// rewarded notice, then closed; skip = closed early; fail = show failed then closed; unavailable = none.
enum class SimulatedRewarded { Earn, End, Skip, Fail, Unavailable };
enum class SimulatedInterstitial { Ready, None };

struct SimulatedAdBehaviour {
    SimulatedRewarded rewarded = SimulatedRewarded::Earn;
    SimulatedInterstitial interstitial = SimulatedInterstitial::Ready;
    double videoSeconds = 5;
};

struct SimulatedAdSettings {
    SimulatedAdBehaviour behaviour;
    // With a window the player closes the adverts; headless they close themselves.
    bool interactive = false;
};

} // namespace platform
