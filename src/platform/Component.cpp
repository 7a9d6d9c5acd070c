/*
 * Decides whether a component is live from its own flags and its object's hierarchy state, and
 * forwards coroutine calls to Coroutines, passing itself as the owner.
 */
#include "platform/Component.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"

bool Component::isActiveAndEnabled() const {
    return enabled && !destroyed_ && gameObject && gameObject->activeInHierarchy();
}

CoroutineHandle Component::StartCoroutine(Routine routine) {
    // `enabled` is not consulted: a disabled component on an active object still starts routines.
    if (!gameObject || !gameObject->activeInHierarchy()) {
        Debug::Log("Coroutine couldn't be started because the game object '" +
                   (gameObject ? gameObject->name : std::string("?")) + "' is inactive");
        return {};
    }
    return Coroutines::Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    Coroutines::Stop(handle);
}

void Component::StopAllCoroutines() {
    Coroutines::StopAllOf(this);
}
