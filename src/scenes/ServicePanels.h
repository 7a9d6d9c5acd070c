#pragma once
// The rewarded video's two panels on the video manager's own canvas: the reward panel (the
// amount earned and a close button) and the failure panel (a title, a message and a close
// button). Both start hidden and slide in from the bottom over the upgrade screen.

class Transform;
class VideoAdsMngr;

// Builds both panels under `canvas` and wires them into `mngr`.
void BuildServicePanels(VideoAdsMngr* mngr, Transform* canvas);
