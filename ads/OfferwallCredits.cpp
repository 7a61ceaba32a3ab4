/*
 * Passes both calls to the ledger singleton, dropping the add's success flag.
 */
#include "ads/OfferwallCredits.h"

#include "ads/OfferwallSDK.h"

int OfferwallCredits::TotalCredits()
{
    return OfferwallSDK::Instance().TotalCredits();
}

void OfferwallCredits::AddTotalCredits(int64_t n)
{
    (void)OfferwallSDK::Instance().AddTotalCredits(n);
}
