/*
 * Keeps the first controller alive across scene loads, destroys later duplicates, and frees the
 * slot only for its holder.
 */
#include "ads/AdsController.h"

#include "engine/core/GameObject.h"

void AdsController::Awake()
{
    if (instance) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AdsController::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}
