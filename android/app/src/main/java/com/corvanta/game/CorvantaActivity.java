package com.corvanta.game;

import android.os.Build;
import android.os.Bundle;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, with the game's native libraries and the few services the
 * game asks of the phone. The native side calls the public methods below through JNI on the
 * game's own thread; whatever must touch the interface moves to the UI thread.
 */
public class CorvantaActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // libSDL2.so, the C++ runtime the NDK build shares, then the game (libmain.so).
        return new String[] {"SDL2", "c++_shared", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // Draw under the notch too; the game keeps its buttons inside the safe area.
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode =
                    WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
    }

    /** Opens the share sheet with plain text. */
    public void shareText(final String subject, final String text) {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                ShareSheet.show(CorvantaActivity.this, subject, text);
            }
        });
    }

    /** Opens a store page in the store app where there is one, else in the browser. */
    public boolean openLink(String url) {
        return StoreLinks.open(this, url);
    }

    /** Pixels covered by display cut-outs: left, top, right, bottom. */
    public int[] safeInsets() {
        return DisplayCutouts.insets(this);
    }
}
