/*
 * Keeps the first instance across scene loads, destroys later ones, and clears the shared
 * reference only when the registered one goes.
 */
#include "ads/VideoAdsStub.h"

#include "engine/core/GameObject.h"

void VideoAdsStub::Awake()
{
    if (instance) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void VideoAdsStub::Start()
{
    gameID.clear();
}

void VideoAdsStub::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}
