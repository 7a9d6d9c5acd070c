/*
 * Publishes the component and its camera through ins while it lives.
 */
#include "core/CamUI.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"

void CamUI::Awake() {
    ins = this;
    cam = GetComponent<Camera>();
}

void CamUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}
