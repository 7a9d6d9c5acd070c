/*
 * Escape runs onClose alone when set, so onClose must hide the object.
 */
#include "presentation/CloseOnEscape.h"

#include "platform/GameObject.h"
#include "platform/Input.h"

void CloseOnEscape::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (onClose)
        onClose();
    else
        gameObject->SetActive(false);
}
