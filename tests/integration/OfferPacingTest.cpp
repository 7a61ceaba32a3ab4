#include "ShellSession.h"
#include "shell/UIManager.h"

class OfferPacing : public ShellSession { };

TEST_F(OfferPacing, Offers_TapsOnAnOpenOfferAreNotCounted)
{
    StartAtTable();
    Wait(15 - RealTime());
    ASSERT_TRUE(TouchCardsUntilShown("StepRewardPanel"));
    int counted = UIManager::Instance->TouchNum();

    // Long past the wait between offers, taps on the open offer over the cards bring no second offer.
    Wait(15);
    for (int i = 0; i < 8; ++i)
        TapCard();
    EXPECT_FALSE(Shown("ADRewardPanel")) << "the ad offer stacked on the step offer";
    EXPECT_TRUE(Shown("StepRewardPanel"));
    EXPECT_EQ(UIManager::Instance->TouchNum(), counted);
}

TEST_F(OfferPacing, Offers_ANewDealStillWaitsTenSecondsSinceTheLastOfferClosed)
{
    StartAtTable();
    Wait(15 - RealTime());
    ASSERT_TRUE(TouchCardsUntilShown("StepRewardPanel"));
    Press("noThanksBtn");
    Frames(2);
    double closedAt = RealTime();

    NewDeal();
    ASSERT_EQ(UIManager::Instance->TouchNum(), 0) << "each deal counts its own touches";
    // The cards are dealt before they are touched.
    Wait(2);
    for (int i = 0; i < 8; ++i)
        TapCard();
    ASSERT_LT(RealTime() - closedAt, 10);
    EXPECT_FALSE(Shown("StepRewardPanel"))
        << "an offer came " << RealTime() - closedAt << " s after the last";

    // Once 14 s have passed, the touches counted meanwhile bring the offer at the next card touch.
    Wait(closedAt + 14.1 - RealTime());
    TapCard();
    EXPECT_TRUE(Shown("StepRewardPanel")) << "the step offer comes first in every deal";
    EXPECT_FALSE(Shown("ADRewardPanel"));
}
