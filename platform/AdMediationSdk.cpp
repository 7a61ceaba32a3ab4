/*
 * Keeps the process-wide SDK pointer without owning it; a destroyed SDK clears it only if still
 * current.
 */
#include "platform/AdMediationSdk.h"

namespace platform {

namespace {

AdMediationSdk* current = nullptr;

} // namespace

AdMediationSdk::~AdMediationSdk()
{
    if (current == this)
        current = nullptr;
}

AdMediationSdk* AdMediationSdk::Current()
{
    return current;
}

void AdMediationSdk::SetCurrent(AdMediationSdk* sdk)
{
    current = sdk;
}

} // namespace platform
