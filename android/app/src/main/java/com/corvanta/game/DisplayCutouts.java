package com.corvanta.game;

import android.app.Activity;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

/** How far notches and punch holes reach into each edge of the screen, in pixels. */
final class DisplayCutouts {
    private DisplayCutouts() {}

    /** {left, top, right, bottom}; all zero before Android 9 or before the window is laid out. */
    static int[] insets(Activity activity) {
        int[] out = new int[] {0, 0, 0, 0};
        if (Build.VERSION.SDK_INT < 28) return out;
        View decor = activity.getWindow().getDecorView();
        WindowInsets insets = decor.getRootWindowInsets();
        if (insets == null) return out;
        DisplayCutout cutout = insets.getDisplayCutout();
        if (cutout == null) return out;
        out[0] = cutout.getSafeInsetLeft();
        out[1] = cutout.getSafeInsetTop();
        out[2] = cutout.getSafeInsetRight();
        out[3] = cutout.getSafeInsetBottom();
        return out;
    }
}
