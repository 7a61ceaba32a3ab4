/*
 * Keeps one counter across scene loads, destroys later copies before they take the slot, and
 * zeroes the count on Start.
 */
#include "ads/AdsCount.h"

#include "engine/core/GameObject.h"

void AdsCount::Awake()
{
    if (instance) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AdsCount::Start()
{
    countAds = 0;
}

void AdsCount::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}
